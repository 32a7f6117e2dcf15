// The Help menu's mail and web items.
import { state } from '../model/state.js';
import { TESSARYN_CONFIG } from '../model/app-config.js';
import { fileState } from '../model/file-state.js';
import { feedbackDocumentLabel, feedbackMailto } from './rules/feedback-mail.js';
import { hasHost, invoke } from './host-bridge.js';
import { openExternal } from './open-external.js';

// The host names the distribution; a plain browser names its platform.
async function systemText() {
  if (hasHost()) {
    try {
      const name = await invoke('system_name');
      if (name) return name;
    } catch (err) {
      console.warn('system_name failed', err);
    }
  }
  return navigator.userAgentData?.platform || navigator.platform || 'unknown';
}

export async function openSendFeedback() {
  const url = feedbackMailto({
    recipient: TESSARYN_CONFIG.supportEmail,
    documentLabel: feedbackDocumentLabel(fileState.documentName, state.data?.name),
    appVersion: TESSARYN_CONFIG.appVersion,
    system: await systemText(),
    // No account can be signed in to yet.
    signedInEmail: null,
  });
  await openExternal(url);
}

export function visitWebsite() {
  return openExternal(TESSARYN_CONFIG.websiteUrl);
}
