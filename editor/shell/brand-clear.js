// Wiping the brand: everywhere (this sheet and the machine's brand for new
// windows), or on this sheet only.
import { clearBrandOnSheet } from '../model/brand.js';
import { refillBoundInputs } from './bindings.js';
import { commitEdit } from './commit-edit.js';
import { simpleConfirm } from './confirm-dialog.js';
import { EDITS } from './edits.js';
import { toast } from './toast.js';

const CLEAR_EVERYWHERE =
  'Clear the entire Brand profile?\n\n' +
  'This wipes your logo, company details, key contacts, boilerplate (sustainability / confidentiality / safety) ' +
  'and invoicing defaults — both on this sheet AND your saved defaults for future call sheets.';

const CLEAR_ON_SHEET =
  'Clear the brand profile on this call sheet?\n\n' +
  'Wipes the logo, company details, key contacts, boilerplate and invoicing from THIS call sheet only. ' +
  'Your saved Brand Profile defaults stay intact — switch to the Brand Profile tab to confirm, ' +
  'and new call sheets will still pre-fill from them.';

export function mountBrandClear({ everywhereButton, sheetOnlyButton }) {
  everywhereButton.addEventListener('click', clearBrandProfile);
  sheetOnlyButton.addEventListener('click', clearBrandProfileForCurrentSheet);
}

async function clearBrandProfile() {
  const confirmed = await simpleConfirm(CLEAR_EVERYWHERE, {
    title: 'Clear brand profile',
    confirmLabel: 'Clear brand profile',
    danger: true,
  });
  if (!confirmed) return;
  clearBrandOnSheet();
  refillBoundInputs();
  // The emptied brand becomes the machine's brand, an empty record.
  commitEdit(EDITS.brandCleared);
  toast('Brand profile cleared');
}

// The machine's brand is not touched. The Brand profile view, which edits
// this sheet's brand, shows the sheet's emptied brand: filling it with the
// machine's defaults would make the next edit there copy an otherwise empty
// brand over them.
async function clearBrandProfileForCurrentSheet() {
  const confirmed = await simpleConfirm(CLEAR_ON_SHEET, {
    title: 'Clear brand on this sheet',
    confirmLabel: 'Clear this sheet only',
    danger: true,
  });
  if (!confirmed) return;
  clearBrandOnSheet();
  refillBoundInputs();
  commitEdit(EDITS.sheetBrandCleared);
  toast('Brand profile cleared on this sheet');
}
