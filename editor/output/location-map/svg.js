// SVG markup from plain values: every attribute and text escaped, numbers
// rounded so the markup stays short.
import { esc } from '../../model/escape.js';

export function num(n) {
  return String(Math.round(n * 100) / 100);
}

function _attrs(attributes) {
  return Object.entries(attributes)
    .filter(([, value]) => value !== undefined && value !== null)
    .map(([name, value]) => ` ${name}="${esc(typeof value === 'number' ? num(value) : value)}"`)
    .join('');
}

// An element; `inner` is markup already made safe, absent for an empty element.
export function el(tag, attributes, inner) {
  if (inner === undefined) return `<${tag}${_attrs(attributes)}/>`;
  return `<${tag}${_attrs(attributes)}>${inner}</${tag}>`;
}

export function textEl(attributes, text) {
  return el('text', attributes, esc(text));
}

export function translate(x, y) {
  return `translate(${num(x)} ${num(y)})`;
}

export function pointList(points) {
  return points.map(([x, y]) => `${num(x)},${num(y)}`).join(' ');
}
