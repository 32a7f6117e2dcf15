// Menu items whose features this build does not have yet: each says so
// instead of doing nothing.
import { toast } from './toast.js';

function notAvailableYet(feature) {
  return () => toast(`${feature} is not available yet`);
}

export const sendCallsheetNotAvailableYet = notAvailableYet('Sending the call sheet');
