// The dropdown of library suggestions under a name input. One exists at a
// time, shared by the contact and the location inputs. It never takes the
// focus: items act on mouse press, and the keys are read from the input.
import { findContactSuggestions, MIN_QUERY_LENGTH } from '../model/library/contacts.js';
import { findLocationSuggestions } from '../model/library/locations.js';
import { state } from '../model/state.js';

const BLUR_CLOSE_MS = 150;
const GAP_BELOW_PX = 4;
const MIN_WIDTH_PX = 280;
const KEYS_HINT = '↑↓ navigate · Enter to fill · Esc to close';

let current = null; // { element, input, items, highlight, pick(i) }
let listening = false;

export function hideAutocomplete() {
  current?.element.remove();
  current = null;
}

// A click anywhere but the dropdown or an input that owns one closes it.
function listenForOutsideClicks() {
  if (listening) return;
  listening = true;
  document.addEventListener('mousedown', (event) => {
    if (!current || current.element.contains(event.target) || event.target.closest?.('[data-autocomplete-target]')) return;
    hideAutocomplete();
  });
}

// rows: [{ id, name, meta, tag, className }]; empty: { text, action } for no rows.
// A keystroke that leaves the same suggestions leaves the dropdown as it is:
// rebuilt, it would be laid out and painted again on every keystroke.
function showDropdown(input, rows, onPick, empty) {
  if (current?.input === input && sameRows(current.rows, rows) && current.empty === empty) return;
  const element = current?.element ?? node('div', 'autocomplete-dropdown');
  const rect = input.getBoundingClientRect();
  Object.assign(element.style, {
    left: `${rect.left}px`,
    top: `${rect.bottom + GAP_BELOW_PX}px`,
    minWidth: `${Math.max(MIN_WIDTH_PX, rect.width)}px`,
  });
  const items = rows.map((row, i) => {
    const item = node('div', `ac-item ${row.className ?? ''}`.trim());
    item.dataset.autocompleteTarget = '';
    item.dataset.entryId = row.id;
    const label = node('div', 'ac-label');
    label.append(node('div', 'ac-name', row.name));
    if (row.meta) label.append(node('div', 'ac-meta', row.meta));
    item.append(label, node('span', 'ac-cat', row.tag));
    item.addEventListener('mousedown', (event) => {
      event.preventDefault();
      pick(i);
    });
    item.addEventListener('mousemove', () => setHighlight(i));
    return item;
  });
  if (items.length) element.replaceChildren(...items, node('div', 'ac-action ac-hint', KEYS_HINT));
  else {
    const action = node('div', 'ac-action', empty.action);
    action.addEventListener('mousedown', (event) => {
      event.preventDefault();
      hideAutocomplete();
    });
    element.replaceChildren(node('div', 'ac-empty', empty.text), action);
  }
  const pick = (i) => {
    const id = rows[i]?.id;
    hideAutocomplete();
    if (id !== undefined) onPick(id);
  };
  if (!element.isConnected) document.body.append(element);
  current = { element, input, rows, empty, items, highlight: 0, pick };
  setHighlight(0);
}

const ROW_FIELDS = ['id', 'name', 'meta', 'tag', 'className'];
const sameRows = (shown, rows) =>
  shown.length === rows.length && shown.every((row, i) => ROW_FIELDS.every((field) => row[field] === rows[i][field]));

function setHighlight(i) {
  if (!current?.items.length) return;
  current.highlight = Math.max(0, Math.min(i, current.items.length - 1));
  current.items.forEach((item, n) => item.classList.toggle('active', n === current.highlight));
  current.items[current.highlight].scrollIntoView({ block: 'nearest' });
}

function onKey(event) {
  if (!current || current.input !== event.target) return;
  if (event.key === 'Escape') return hideAutocomplete();
  if (!current.items.length) return;
  if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
    event.preventDefault();
    setHighlight(current.highlight + (event.key === 'ArrowDown' ? 1 : -1));
  } else if (event.key === 'Enter') {
    event.preventDefault();
    current.pick(current.highlight);
  }
}

// suggest(value) → { rows, empty }; onPick(id) gets the chosen entry's id.
function attach(input, suggest, onPick) {
  listenForOutsideClicks();
  input.dataset.autocompleteTarget = '';
  input.addEventListener('input', () => {
    const { rows, empty } = suggest(input.value);
    if (rows.length || input.value.length >= MIN_QUERY_LENGTH) showDropdown(input, rows, onPick, empty);
    else if (current?.input === input) hideAutocomplete();
  });
  // A field that already holds a suggested name (a pick, redrawn and given
  // its focus back) offers nothing more.
  input.addEventListener('focus', () => {
    if (input.value.length < MIN_QUERY_LENGTH) return;
    const { rows, empty } = suggest(input.value);
    if (rows.length && !rows.some((row) => row.name === input.value)) showDropdown(input, rows, onPick, empty);
  });
  input.addEventListener('keydown', onKey);
  input.addEventListener('blur', () => {
    setTimeout(() => {
      if (current?.input === input && document.activeElement !== input) hideAutocomplete();
    }, BLUR_CLOSE_MS);
  });
}

const CONTACTS_EMPTY = {
  text: 'No matches in your contact library.',
  action: "Keep typing — they'll be added when you fill in details",
};

function contactMetaLine({ role = '', department = '', company = '' }) {
  let line = role;
  if (role && department) line += ' · ';
  line += department;
  if (company && (role || department)) line += ' · ';
  return line + company;
}

// onSelect(entry) is the caller's: it fills the row the input belongs to.
export function attachContactAutocomplete(input, categoryHint, onSelect) {
  const suggest = (value) => ({
    rows: findContactSuggestions(state.data.contactsDB, value, categoryHint).map((entry) => ({
      id: entry.id,
      name: entry.name,
      meta: contactMetaLine(entry),
      tag: entry.category,
      className: `cat-${String(entry.category).toLowerCase()}`,
    })),
    empty: CONTACTS_EMPTY,
  });
  attach(input, suggest, (id) => {
    const entry = state.data.contactsDB.find((candidate) => candidate.id === id);
    if (entry) onSelect(entry);
  });
}

const LOCATIONS_EMPTY = {
  text: 'No matches in your Locations library.',
  action: 'Keep typing — this location is saved to your library when you fill in the address.',
};

// onSelect(entry) is the caller's: it fills the card the input belongs to.
// An entry gone from the library since the dropdown opened is passed over.
export function attachLocationAutocomplete(input, onSelect) {
  const suggest = (value) => ({
    rows: findLocationSuggestions(state.data.locationsDB, value).map((entry) => ({
      id: entry.id,
      name: entry.name || entry.address || 'Untitled location',
      meta: entry.address,
      tag: 'Location',
    })),
    empty: LOCATIONS_EMPTY,
  });
  attach(input, suggest, (id) => {
    const entry = state.data.locationsDB.find((candidate) => candidate.id === id);
    if (entry) onSelect(entry);
  });
}

function node(tag, className, text = '') {
  const element = document.createElement(tag);
  element.className = className;
  if (text) element.textContent = text;
  return element;
}
