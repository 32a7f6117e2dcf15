// How producer text reaches the sheet: always escaped; line breaks become
// breaks only in the multi-line fields, spaces everywhere else.
import { esc } from '../../model/escape.js';

const LINE_BREAK = /\r\n|\r|\n/g;

export function isSet(value) {
  return value !== null && value !== undefined && value !== '';
}

export function inline(value) {
  return esc(value).replace(LINE_BREAK, ' ');
}

export function caps(value) {
  return isSet(value) ? String(value).toUpperCase() : '';
}

export function upper(value) {
  return inline(caps(value));
}

export function lines(value) {
  return esc(value).replace(LINE_BREAK, '<br>');
}
