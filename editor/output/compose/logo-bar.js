// The company's logo, or its name, at the top of the sheet.
import { effLogo, logoHiddenForSheet } from '../../model/brand.js';
import { esc } from '../../model/escape.js';
import { inline, isSet } from './text.js';
import { imageSource } from './urls.js';

function _bar(inner) {
  return `<div class="pdf-logo-bar">${inner}</div>`;
}

// Only section 1 asks for it, so it stands once, at the top of the sheet.
export function logoBarHtml(data) {
  if (logoHiddenForSheet(data)) return '';
  const logo = imageSource(effLogo(data));
  if (logo) return _bar(`<img class="pdf-logo-img" src="${esc(logo)}" alt="">`);
  const companyName = data.brand?.companyName;
  if (isSet(companyName)) return _bar(`<div class="pdf-logo-fallback">${inline(companyName)}</div>`);
  return _bar('<div class="pdf-logo-fallback pdf-logo-placeholder">[your logo here]</div>');
}
