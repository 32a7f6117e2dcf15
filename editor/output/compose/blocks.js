// The sheet's block vocabulary. The paginator treats every top-level element
// as one unit and keeps the heading classes with the block after them, so
// these shapes are what it relies on. Headings take plain text; cells and
// bodies take markup already escaped by the caller.
import { esc } from '../../model/escape.js';
import { inline, isSet, lines } from './text.js';

function _styleAttr(style) {
  return style ? ` style="${style}"` : '';
}

export function sectionHead(text, style = '') {
  return `<div class="pdf-section-head"${_styleAttr(style)}>${inline(text)}</div>`;
}

export function subHead(text) {
  return `<div class="pdf-sub-head">${inline(text)}</div>`;
}

export function detailHead(text) {
  return `<div class="pdf-detail-head">${inline(text)}</div>`;
}

export function rule() {
  return '<hr class="pdf-rule">';
}

// Free text: a block without a class, atomic for the paginator.
export function textBlock(html, style) {
  return `<div${_styleAttr(style)}>${html}</div>`;
}

export function multilineBlock(value, style) {
  return textBlock(lines(value), style);
}

export function emptyBlock(text) {
  return textBlock(esc(text), 'color:var(--text-faint);padding:12px 0');
}

export function emptyRow(text, colspan) {
  return `<tr><td class="pdf-empty" colspan="${colspan}">${esc(text)}</td></tr>`;
}

export function infoTable(rowsHtml, style = '') {
  return `<table class="pdf-info"${_styleAttr(style)}>${rowsHtml.join('')}</table>`;
}

export function infoRow(labelHtml, valueHtml, kind = '', numberHtml = '') {
  return (
    `<tr><td class="lbl">${labelHtml}</td><td class="val">${valueHtml}</td>` +
    `<td class="kind">${esc(kind)}</td><td class="num">${numberHtml}</td></tr>`
  );
}

// A value that takes the value, kind and number cells together.
export function infoWideRow(labelHtml, valueHtml) {
  return `<tr><td class="lbl">${labelHtml}</td><td class="val wide" colspan="3">${valueHtml}</td></tr>`;
}

export function addrLine(html, extraClass = '') {
  const cls = extraClass ? `addr-line ${extraClass}` : 'addr-line';
  return `<tr><td class="${cls}" colspan="4">${html}</td></tr>`;
}

// role | name | "M" when there is a phone | phone
export function contactRows(contacts) {
  return (contacts ?? []).map((c) => infoRow(inline(c.role), inline(c.name), isSet(c.phone) ? 'M' : '', inline(c.phone)));
}

export function headCell(text, cls = '') {
  return `<th${cls ? ` class="${cls}"` : ''}>${esc(text)}</th>`;
}

export function headCells(texts) {
  return texts.map((text) => headCell(text));
}

// A table whose header row group the paginator repeats on continuation pages.
export function listTable({ cls, head, body, style = '', colgroup = '' }) {
  return (
    `<table class="${cls}"${_styleAttr(style)}>${colgroup}<thead><tr>${head.join('')}</tr></thead>` +
    `<tbody>${body.join('')}</tbody></table>`
  );
}

// A table like listTable (or, without `head`, like infoTable) whose body rows
// stay apart in the section's parts (section-parts.js), so that an edit to
// one row is patched into that row alone. `key` names the table in its section.
export function keyedTable({ key, cls, head = null, rows, style = '' }) {
  const thead = head ? `<thead><tr>${head.join('')}</tr></thead>` : '';
  return {
    key,
    open: `<table class="${cls}"${_styleAttr(style)} data-rows="${key}">${thead}<tbody>`,
    rows,
    close: '</tbody></table>',
  };
}

export function cellsRow(cellsHtml) {
  return `<tr>${cellsHtml.map((html) => `<td>${html}</td>`).join('')}</tr>`;
}
