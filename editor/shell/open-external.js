// Web and mail addresses open outside the application: through the host's
// system opener, else in a new browsing context of the web view.
import { hasHost, invoke } from './host-bridge.js';

export async function openExternal(url) {
  if (!url) return;
  if (hasHost()) {
    try {
      await invoke('open_url', { url });
      return;
    } catch (err) {
      console.warn('open_url failed, falling back', err);
    }
  }
  window.open(url, '_blank');
}
