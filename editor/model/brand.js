// The values the sheet prints for the brand block: this job's override when
// it is set (even to the empty text), else the brand's own value.

import { state } from './state.js';
import { BOILERPLATE_KEYS, INVOICING_KEYS, blankBrand, blankInvoicing, blankOverrides, isRecord } from './record.js';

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

// Suggested standing texts, one entry per line of the text.
export const BOILERPLATE_DEFAULTS = Object.freeze({
  sustainability: Object.freeze([
    'We encourage attendees to bring their own name-tagged reusable coffee cup and water bottle. Recyclable versions will be available on request.',
    'Recycling bins available on set, and we will have a composting bin on location - please place any food scraps in these bins after each meal.',
    'To reduce paper waste, we will not be printing call sheet booklets for all crew - please use digital copies of schedules where available.',
    'Any props or wardrobe that are not required by client should be returned if tagged and un-used or appropriately recycled where possible.',
  ]),
  confidentiality: Object.freeze([
    'Due to the confidential nature of all film shoots, all crew, cast and contractors must refrain from discussing this production on social media. This includes uploading any photos, videos or comments directly pertaining to the product or script. Remember everything you do and say reflects on the brand — please think twice before sharing anything from any film shoot.',
  ]),
  safety: Object.freeze([
    'Quellmoor is committed to providing a safe work environment.',
    'All emergency numbers are listed on the call sheet — please ensure that you read them.',
    'Upon arrival, please familiarise yourself with the emergency exits and the location fire extinguishers.',
    'Be aware of cabling and equipment on the ground or overhead.',
    'There is to be NO SMOKING on or around the set.',
    'All technicians must have a ten hour turn around before commencing work.',
    'No unsafe situations will be tolerated. If in doubt, report. Contact the First Assistant Director or the Producer.',
  ]),
});

export function suggestedText(field) {
  return BOILERPLATE_DEFAULTS[field].join('\n');
}

// The four invoicing notes no input writes any more count too.
export function hasAnyInvOverride(record = state.data) {
  return INVOICING_KEYS.some((key) => hasInvOverride(key, record));
}

export function resetBrandOverride(field, record = state.data) {
  ensureOverrides(record)[field] = null;
}

export function resetAllInvOverrides(record = state.data) {
  ensureOverrides(record).invoicing = blankInvoicing(null);
}

// Removing the logo for this sheet only: the brand keeps it.
export function hideLogoForSheet(record = state.data) {
  ensureOverrides(record).logo = '';
}

// "Remove logo" in the brand and "Use text instead" both drop the brand's
// logo and any logo this sheet had of its own.
export function dropLogo(record = state.data) {
  record.brand.logo = null;
  if (isRecord(record.overrides) && 'logo' in record.overrides) record.overrides.logo = null;
}

export function clearBrandOnSheet(record = state.data) {
  record.brand = blankBrand();
  record.overrides = blankOverrides();
}

// Nothing a producer would recognise as their brand: the nudge shows.
export function brandIsEmpty(brand) {
  if (!isRecord(brand)) return true;
  const filled = (value) => String(value ?? '').trim() !== '';
  const contacts = Array.isArray(brand.contacts) ? brand.contacts : [];
  return (
    !['companyName', 'logo', 'address', 'phone', ...BOILERPLATE_KEYS].some((key) => filled(brand[key])) &&
    !contacts.some((contact) => filled(contact?.name))
  );
}

function ensureOverrides(record) {
  if (!isRecord(record.overrides)) record.overrides = blankOverrides();
  return record.overrides;
}
