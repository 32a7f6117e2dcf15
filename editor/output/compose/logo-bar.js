// The company's logo, or its name, at the top of the sheet.
import { effLogo, logoHiddenForSheet } from '../../model/brand.js';
import { esc } from '../../model/escape.js';
import { inline, isSet } from './text.js';
import { imageSize, imageSource } from './urls.js';

// The most room the logo takes: .pdf-logo-img's max-width and max-height in
// sheet.css.
const LOGO_MAX = { width: 220, height: 56 };

function _bar(inner) {
  return `<div class="pdf-logo-bar">${inner}</div>`;
}

// A logo whose size is known is given the box it will be drawn in, so that
// the pages are laid out before it has loaded.
function _logoImg(src, size) {
  if (!size) return `<img class="pdf-logo-img" src="${esc(src)}" alt="">`;
  const scale = Math.min(1, LOGO_MAX.width / size.width, LOGO_MAX.height / size.height);
  const box = `width:${size.width * scale}px;height:${size.height * scale}px`;
  return `<img class="pdf-logo-img" src="${esc(src)}" style="${box}" alt="">`;
}

// Only section 1 asks for it, so it stands once, at the top of the sheet.
export function logoBarHtml(data) {
  if (logoHiddenForSheet(data)) return '';
  const stored = effLogo(data);
  const logo = imageSource(stored);
  if (logo) return _bar(_logoImg(logo, imageSize(stored)));
  const companyName = data.brand?.companyName;
  if (isSet(companyName)) return _bar(`<div class="pdf-logo-fallback">${inline(companyName)}</div>`);
  return _bar('<div class="pdf-logo-fallback pdf-logo-placeholder">[your logo here]</div>');
}
