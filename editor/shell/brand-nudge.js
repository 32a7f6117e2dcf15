// The banner that asks for a brand while the sheet has none, until the
// producer dismisses it for good.
import { state } from '../model/state.js';
import { brandIsEmpty } from '../model/brand.js';
import { kv } from '../model/kv-store.js';
import { BRAND_NUDGE_DISMISSED_KEY } from '../model/storage.js';
import { switchView } from './views.js';

let bannerElement = null;

export function mountBrandNudge({ banner, openButton, dismissButton }) {
  bannerElement = banner;
  openButton.addEventListener('click', () => switchView('templates'));
  dismissButton.addEventListener('click', dismissBrandNudge);
}

// Runs after every preview redraw.
export function refreshBrandNudge() {
  const hidden = kv.getItem(BRAND_NUDGE_DISMISSED_KEY) === '1' || !brandIsEmpty(state.data.brand);
  if (bannerElement.hidden !== hidden) bannerElement.hidden = hidden;
}

function dismissBrandNudge() {
  kv.setItem(BRAND_NUDGE_DISMISSED_KEY, '1');
  bannerElement.hidden = true;
}
