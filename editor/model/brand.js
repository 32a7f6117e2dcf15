// The values the sheet prints for the brand block: this job's override when
// it is set (even to the empty text), else the brand's own value.

import { state } from './state.js';

const LEGACY_INVOICING_NOTES = ['paymentTerms', 'paygNotes', 'abnNotes', 'closingNote'];

function isSet(value) {
  return value !== null && value !== undefined;
}

// Each reader takes the record it reads, the window's own by default.

export function hasBrandOverride(field, record = state.data) {
  return isSet(record?.overrides?.[field]);
}

export function hasInvOverride(field, record = state.data) {
  return isSet(record?.overrides?.invoicing?.[field]);
}

export function effBrand(field, record = state.data) {
  if (hasBrandOverride(field, record)) return record.overrides[field];
  return record?.brand?.[field] ?? '';
}

export function effInv(field, record = state.data) {
  if (hasInvOverride(field, record)) return record.overrides.invoicing[field];
  return record?.brand?.invoicing?.[field] ?? '';
}

// The logo image to show, or null. An override of '' hides the logo on this
// sheet only; see logoHiddenForSheet.
export function effLogo(record = state.data) {
  const override = record?.overrides?.logo;
  if (isSet(override)) return override === '' ? null : override;
  return record?.brand?.logo || null;
}

// A sheet whose logo was removed for this sheet prints no company name in
// its place either.
export function logoHiddenForSheet(record = state.data) {
  return record?.overrides?.logo === '';
}

// Older documents kept invoicing notes in four fields no input writes any more.
export function invoicingAdditionalNotes(inv) {
  if (inv?.additionalNotes) return inv.additionalNotes;
  return LEGACY_INVOICING_NOTES.map((key) => String(inv?.[key] ?? '').trim())
    .filter((note) => note !== '')
    .join('\n\n');
}
