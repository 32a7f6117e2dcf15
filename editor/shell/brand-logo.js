// The two logo slots: the Brand profile view's shows the brand's logo, the
// sheet's Brand Profile section this sheet's effective logo. A logo picked
// in either goes into the brand.
import { state } from '../model/state.js';
import { dropLogo, effLogo, hideLogoForSheet } from '../model/brand.js';
import { commitEdit } from './commit-edit.js';
import { EDITS } from './edits.js';
import { PANEL, definePanel } from './panels.js';
import { toast } from './toast.js';

const UPLOAD_PROMPT = 'Click to upload a logo (PNG or SVG)';

// Each slot: { file (an image file input), content, removeButton, textButton };
// imageAddress(logo) gives the address to show a logo by.
export function mountBrandLogo({ brandSlot, sheetSlot, imageAddress }) {
  for (const slot of [brandSlot, sheetSlot]) {
    slot.file.addEventListener('change', () => uploadLogo(slot.file));
    slot.textButton.addEventListener('click', useTextLogo);
  }
  brandSlot.removeButton.addEventListener('click', clearLogo);
  sheetSlot.removeButton.addEventListener('click', clearLogoForSheet);
  definePanel(PANEL.brandLogo, () => {
    showLogo(brandSlot.content, state.data.brand?.logo || null, imageAddress);
    showLogo(sheetSlot.content, effLogo(), imageAddress);
  });
}

async function uploadLogo(fileInput) {
  const [file] = fileInput.files;
  fileInput.value = '';
  if (!file) return;
  let dataUrl;
  try {
    dataUrl = await readAsDataUrl(file);
  } catch (err) {
    console.warn('reading the logo failed', err);
    toast('Could not read that image');
    return;
  }
  state.data.brand.logo = dataUrl;
  commitEdit(EDITS.brandLogo);
  toast('Logo uploaded ✓');
}

function clearLogo() {
  dropLogo();
  commitEdit(EDITS.brandLogo);
  toast('Logo removed from brand profile');
}

function clearLogoForSheet() {
  hideLogoForSheet();
  commitEdit(EDITS.sheetLogo);
  toast('Logo removed for this call sheet only');
}

function useTextLogo() {
  dropLogo();
  commitEdit(EDITS.brandLogo);
  toast('Using text fallback (company name)');
}

function readAsDataUrl(file) {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(reader.result);
    reader.onerror = () => reject(reader.error);
    reader.readAsDataURL(file);
  });
}

// The logo, else the company name as text, else the upload prompt. Typing
// the company name redraws the slot: a logo of megabytes is kept, not reloaded.
function showLogo(content, logo, imageAddress) {
  const companyName = String(state.data.brand?.companyName ?? '').trim();
  if (logo) {
    const address = imageAddress(logo);
    if (content.querySelector('img')?.getAttribute('src') === address) return;
    const img = content.ownerDocument.createElement('img');
    img.className = 'logo-slot-image';
    img.alt = 'Logo';
    img.src = address;
    content.replaceChildren(img);
  } else {
    content.replaceChildren(companyName || UPLOAD_PROMPT);
  }
  content.classList.toggle('logo-slot-text', !logo && companyName !== '');
  content.classList.toggle('logo-slot-prompt', !logo && companyName === '');
}
