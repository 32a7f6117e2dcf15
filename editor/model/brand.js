// The values the sheet prints for the brand block: this job's override when
// it is set (even to the empty text), else the brand's own value.

import { state } from './state.js';

const LEGACY_INVOICING_NOTES = ['paymentTerms', 'paygNotes', 'abnNotes', 'closingNote'];

function isSet(value) {
  return value !== null && value !== undefined;
}

export function hasBrandOverride(field) {
  return isSet(state.data?.overrides?.[field]);
}

export function hasInvOverride(field) {
  return isSet(state.data?.overrides?.invoicing?.[field]);
}

export function effBrand(field) {
  if (hasBrandOverride(field)) return state.data.overrides[field];
  return state.data?.brand?.[field] ?? '';
}

export function effInv(field) {
  if (hasInvOverride(field)) return state.data.overrides.invoicing[field];
  return state.data?.brand?.invoicing?.[field] ?? '';
}

// The logo image to show, or null. An override of '' hides the logo on this
// sheet only; see logoHiddenForSheet.
export function effLogo() {
  const override = state.data?.overrides?.logo;
  if (isSet(override)) return override === '' ? null : override;
  return state.data?.brand?.logo || null;
}

// A sheet whose logo was removed for this sheet prints no company name in
// its place either.
export function logoHiddenForSheet() {
  return state.data?.overrides?.logo === '';
}

// Older documents kept invoicing notes in four fields no input writes any more.
export function invoicingAdditionalNotes(inv) {
  if (inv?.additionalNotes) return inv.additionalNotes;
  return LEGACY_INVOICING_NOTES.map((key) => String(inv?.[key] ?? '').trim())
    .filter((note) => note !== '')
    .join('\n\n');
}
