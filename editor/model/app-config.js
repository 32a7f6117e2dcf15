// The editor's configuration record. The version is the build's (the project
// version the host reports too); a plain-browser run has none. The host names
// the cloud project in the served document (build settings, or the user's
// configuration file); without one the editor runs local-only.
/* global __TESSARYN_VERSION__ */
const CLOUD_SETTINGS_ELEMENT_ID = 'tessaryn-cloud';

function cloudSettings() {
  const element = globalThis.document?.getElementById(CLOUD_SETTINGS_ELEMENT_ID);
  let settings = {};
  try {
    settings = JSON.parse(element?.textContent || '{}') ?? {};
  } catch (err) {
    console.warn('[cloud] unreadable cloud settings', err);
  }
  element?.remove();
  const text = (value) => (typeof value === 'string' ? value : '');
  return { supabaseUrl: text(settings.supabaseUrl), supabaseAnonKey: text(settings.supabaseAnonKey) };
}

export const TESSARYN_CONFIG = Object.freeze({
  appName: 'Tessaryn',
  defaultSenderFromName: 'Tessaryn',
  defaultSenderFromEmail: 'callsheets@tessaryn.app',
  supportEmail: 'support@tessaryn.app',
  websiteUrl: 'https://tessaryn.app',
  appVersion: typeof __TESSARYN_VERSION__ === 'string' ? __TESSARYN_VERSION__ : '',
  ...cloudSettings(),
});
