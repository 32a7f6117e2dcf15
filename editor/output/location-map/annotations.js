// What every annotation of a location map shares: the palette, ids, and the
// sizes of marks and text, which follow the image so labels stay legible on a
// small screenshot and on a large photo alike.
import { ID_PREFIX, newId } from '../../model/ids.js';

export const LM_PALETTE = Object.freeze([
  Object.freeze({ name: 'Sunset', color: '#E85A2C' }),
  Object.freeze({ name: 'Magenta', color: '#C42E78' }),
  Object.freeze({ name: 'Navy', color: '#16264A' }),
  Object.freeze({ name: 'Mustard', color: '#FFC93C' }),
  Object.freeze({ name: 'Forest', color: '#1D9E75' }),
  Object.freeze({ name: 'Cream', color: '#FFF4E4' }),
]);

export const LM_CREAM = '#FFF4E4';
export const LM_NAVY = '#16264A';
export const LM_LABEL_FONT = '-apple-system, BlinkMacSystemFont, system-ui, sans-serif';

const HEX_COLOR = /^#(?:[0-9a-f]{3}|[0-9a-f]{6})$/i;
const FALLBACK_WIDTH = 1000;
const FALLBACK_HEIGHT = 800;

export function lmNewId() {
  return newId(ID_PREFIX.annotation);
}

export function lmIsCream(hex) {
  return String(hex ?? '').toUpperCase() === LM_CREAM;
}

export function lmTextOn(hex) {
  return lmIsCream(hex) ? LM_NAVY : LM_CREAM;
}

// A stored colour reaches the drawing only as a hex colour, so it can never
// carry markup or style into the sheet.
export function lmColor(value) {
  return typeof value === 'string' && HEX_COLOR.test(value) ? value : LM_PALETTE[0].color;
}

// A corrupt record draws at 0 rather than printing NaN into the markup.
export function lmNumber(value) {
  return Number.isFinite(value) ? value : 0;
}

export function lmFontSize(imageWidth, imageHeight) {
  const width = lmNumber(imageWidth) || FALLBACK_WIDTH;
  const height = lmNumber(imageHeight) || FALLBACK_HEIGHT;
  return Math.min(40, Math.max(14, Math.round(Math.min(width, height) / 36)));
}

export function lmCharCount(text) {
  return [...String(text ?? '')].length;
}

// An estimate from the character count, so the drawing needs no text measuring.
export function lmLabelWidth(text, fs) {
  return Math.max(2 * fs, lmCharCount(text) * 0.58 * fs + fs);
}

export function lmLineStroke(fs) {
  return Math.max(6, 0.7 * fs);
}
