// Whether this window can turn its pages into PDF itself: the desktop host
// offers the capture commands; a plain browser has only its print panel.
import { hasHost } from '../shell/host-bridge.js';

export function canCapture() {
  return hasHost();
}
