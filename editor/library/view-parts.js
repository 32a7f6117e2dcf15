// Small pieces the two Library views share: elements, row clicks, the
// initials avatar, the empty states and the labelled detail fields. Values go
// in as text and input values, never as markup.
import { getInitials } from '../model/library/contacts.js';

export function node(tag, className = '', text = '') {
  const element = document.createElement(tag);
  if (className) element.className = className;
  if (text) element.textContent = text;
  return element;
}

// For rows that are refilled as a list scrolls and filters: a write of what
// is shown already would make the page lay the row out again for nothing.
export function showText(element, text, className = element.className) {
  const shown = String(text);
  if (element.textContent !== shown) element.textContent = shown;
  if (element.className !== className) element.className = className;
}

// A Library list's rows answer clicks in one listener on the list: the row's
// × deletes its entry, anywhere else on the row selects it.
export function onRowClicks(listNode, { select, remove }) {
  listNode.addEventListener('click', (event) => {
    const row = event.target.closest('.lib-row');
    if (!row) return;
    if (event.target.closest('.lib-row-delete')) remove(row.dataset.id);
    else select(row.dataset.id);
  });
}

export function avatar(name, size = '') {
  return node('span', `lib-avatar ${size}`.trim(), getInitials(name));
}

// "… click + Add contact above." with the button's words in bold.
export function withBoldAction(before, action, after) {
  const line = node('p', 'lib-empty-text', before);
  line.append(node('b', '', action), after);
  return line;
}

export function emptyState(heading, line) {
  const box = node('div', 'lib-empty');
  box.append(node('p', 'lib-empty-title', heading), typeof line === 'string' ? node('p', 'lib-empty-text', line) : line);
  return box;
}

// kind: 'line' (default), 'lines' (multi-line) or a list of [value, label]
// options; onValue(value) on every keystroke or change.
export function detailField({ label, value, kind = 'line', id, placeholder, title, onValue }) {
  const row = node('label', 'lib-field');
  let control;
  if (Array.isArray(kind)) {
    control = node('select');
    for (const [optionValue, optionLabel] of kind) control.append(new Option(optionLabel, optionValue));
    if (!kind.some(([optionValue]) => optionValue === value)) control.append(new Option(value, value));
    control.value = value ?? '';
    control.addEventListener('change', () => onValue(control.value));
  } else {
    control = kind === 'lines' ? node('textarea') : node('input');
    if (kind !== 'lines') control.type = 'text';
    control.value = value ?? '';
    control.addEventListener('input', () => onValue(control.value));
  }
  if (id) control.id = id;
  if (placeholder) control.placeholder = placeholder;
  if (title) control.title = title;
  row.append(node('span', 'lib-field-label', label), control);
  return row;
}

export function addedLine(createdAt, usedCount, usedText) {
  const date = Number.isFinite(Number(createdAt)) && createdAt ? new Date(Number(createdAt)).toLocaleDateString() : '';
  return node('p', 'lib-added', `Added ${date}${usedCount ? usedText(Number(usedCount)) : ''}`);
}
