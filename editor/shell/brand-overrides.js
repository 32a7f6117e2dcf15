// This job's own policy and invoicing texts: while a section has one, its
// heading shows the badge and the Reset link that brings the brand's text back.
import { hasAnyInvOverride, hasBrandOverride, resetAllInvOverrides, resetBrandOverride } from '../model/brand.js';
import { refillBoundInputs } from './bindings.js';
import { commitEdit } from './commit-edit.js';
import { EDITS } from './edits.js';
import { PANEL, definePanel } from './panels.js';
import { toast } from './toast.js';

// The element ids end in `ending`.
const SECTIONS = Object.freeze([
  { ending: 'sustain', overridden: () => hasBrandOverride('sustainability'), reset: () => resetText('sustainability') },
  { ending: 'confidential', overridden: () => hasBrandOverride('confidentiality'), reset: () => resetText('confidentiality') },
  { ending: 'safety', overridden: () => hasBrandOverride('safety'), reset: () => resetText('safety') },
  { ending: 'invoicing', overridden: () => hasAnyInvOverride(), reset: resetInvoicing },
]);

// byId: finds the page's elements by id.
export function mountOverrideSections(byId) {
  const shown = SECTIONS.map(({ ending, overridden, reset }) => {
    const badge = byId(`csov-${ending}`);
    const resetLink = byId(`csreset-${ending}`);
    resetLink.addEventListener('click', (event) => {
      // The link sits in the heading, whose click folds the section.
      event.stopPropagation();
      reset();
    });
    return { badge, resetLink, overridden };
  });
  definePanel(PANEL.overrideBadges, () => {
    for (const { badge, resetLink, overridden } of shown) {
      const on = overridden();
      badge.hidden = !on;
      resetLink.hidden = !on;
    }
  });
}

function resetText(field) {
  resetBrandOverride(field);
  afterReset('Reset to brand default ✓', { part: 'overrides', field });
}

function resetInvoicing() {
  resetAllInvOverrides();
  afterReset('Invoicing reset to brand default ✓', { part: 'overrides', field: 'invoicing' });
}

function afterReset(message, changed) {
  refillBoundInputs((field) => field.overrideCopy);
  commitEdit(EDITS.brandText, changed);
  toast(message);
}
