// Menu items whose features this build does not have yet: each says so
// instead of doing nothing.
import { toast } from './toast.js';

function notAvailableYet(feature) {
  return () => toast(`${feature} is not available yet`);
}

export const sendFeedbackNotAvailableYet = notAvailableYet('Sending feedback');
export const websiteNotAvailableYet = notAvailableYet('The website link');
export const keyboardShortcutsNotAvailableYet = notAvailableYet('The keyboard shortcuts list');
export const updateCheckNotAvailableYet = notAvailableYet('Checking for updates');
