// The crew and cast grids: one row per person, one column per shoot day
// holding the day's switch and call. Drawing only reads the rows, through
// the accessors that understand older shapes; entries are made by edits.
import { getCalltimeOn, isRequiredOn } from '../model/accessors.js';
import { columnUnits, peopleCountLabel, widthWhileTyping } from './rules/people-columns.js';
import { redrawKeepingFocus } from './keep-focus.js';
import { libraryHooks } from './library-hooks.js';
import { deleteCell, emptyRow, handleCell, headerCell, icon, inputCell, NO_TEXT_HELP, rowElement, textInput } from './table-cells.js';

const FIXED_COLUMNS = 7;
const AUTO_SUFFIX = ' (auto)';
const HEADINGS = [
  ['Role', 'pin pin-role'],
  ['Name', 'pin pin-name'],
  ['Agent', 'col-agt'],
  ['Mobile', 'col-mobile'],
  ['Email', 'col-email'],
];

// grid: { head, body, count, addButton, kind, contactHint, emptyText, fallbackCall, propose(row, day), on }
// on: { field(i, key, value), call(i, dayId, value), toggle(i, dayId), remove(i), pick(i, libraryEntry) }
// A redraw leaves the keyboard focus on the control that had it.
export function drawPeopleGrid(grid, rows, days) {
  grid.count.textContent = peopleCountLabel(rows.length);
  grid.head.replaceChildren(headRow(days));
  const bodyRows = rows.map((row, i) => personRow(grid, row, i, days));
  redrawKeepingFocus(
    grid.body,
    () => grid.body.replaceChildren(...(bodyRows.length ? bodyRows : [emptyRow(FIXED_COLUMNS + days.length, grid.emptyText)])),
    grid.addButton,
  );
  sizeColumns(grid, rows);
}

// The text columns follow what they hold; the field being edited shows all
// of its value. A keystroke reads no other row: only the column typed in may
// widen, so it costs the same however many rows there are.
export function watchColumnSizes(grid, rows) {
  const editing = (event) => (event.target.dataset.focusKey ? { key: event.target.dataset.focusKey, text: event.target.value } : null);
  grid.body.addEventListener('focusin', (event) => sizeColumns(grid, rows(), editing(event)));
  grid.body.addEventListener('input', (event) => widenWhileTyping(grid, editing(event)));
  grid.body.addEventListener('focusout', () => sizeColumns(grid, rows()));
}

function sizeColumns(grid, rows, editing = null) {
  grid.columnWidths = columnUnits(rows, editing);
  for (const [key, units] of Object.entries(grid.columnWidths)) setColumnWidth(grid, key, units);
}

function widenWhileTyping(grid, editing) {
  const width = grid.columnWidths?.[editing?.key];
  if (width === undefined) return;
  const widened = widthWhileTyping(width, editing.text);
  if (widened === width) return;
  grid.columnWidths = { ...grid.columnWidths, [editing.key]: widened };
  setColumnWidth(grid, editing.key, widened);
}

function setColumnWidth(grid, key, units) {
  grid.body.closest('.people-grid-wrap').style.setProperty(`--w-${key}`, String(units));
}

function headRow(days) {
  const row = document.createElement('tr');
  row.append(headerCell('', { class: 'col-handle pin pin-handle' }), ...HEADINGS.map(([text, className]) => headerCell(text, { class: className })));
  days.forEach((day, index) => {
    const title = day.date ? `${day.label} — ${day.date}` : day.label;
    row.append(headerCell(`D${index + 1}`, { class: 'day-col', title }));
  });
  row.append(headerCell('', { class: 'col-delete pin pin-end' }));
  return row;
}

function personRow(grid, person, i, days) {
  const { on } = grid;
  const field = (key, attrs) => inputCell(person[key], (v) => on.field(i, key, v), { 'data-focus-key': key, ...attrs });
  const name = field('name', { id: `${grid.kind}-name-${i}`, placeholder: 'Name', class: 'cell-name' });
  name.className = 'pin pin-name';
  libraryHooks().attachContactAutocomplete(name.firstChild, grid.contactHint, (entry) => on.pick(i, entry));

  const role = field('role', { placeholder: 'Role', class: 'cell-role' });
  role.className = 'pin pin-role';
  const handle = handleCell();
  handle.classList.add('pin', 'pin-handle');
  const remove = deleteCell(() => on.remove(i));
  remove.classList.add('pin', 'pin-end');

  const row = rowElement(i);
  row.append(
    handle,
    role,
    name,
    field('agt', { placeholder: 'Agent', class: 'cell-agt' }),
    field('mobile', { placeholder: 'Mobile', inputmode: 'tel', class: 'cell-mobile' }),
    field('email', { placeholder: 'Email', inputmode: 'email', class: 'cell-email', ...NO_TEXT_HELP }),
    ...days.map((day) => dayCell(grid, person, i, day)),
    remove,
  );
  return row;
}

// Shows a row's new calls without rebuilding it, so the field being typed in keeps its focus.
export function refreshRowCalls(grid, i, person, days) {
  const inputs = grid.body.querySelectorAll(`tr[data-row-index="${i}"] .cell-call`);
  days.forEach((day, d) => {
    inputs[d].value = getCalltimeOn(person, day.id);
    if (!inputs[d].disabled) inputs[d].placeholder = callHint(grid, person, day);
  });
}

function dayCell(grid, person, i, day) {
  const required = isRequiredOn(person, day.id);
  const cell = document.createElement('td');
  cell.className = required ? 'day-cell' : 'day-cell off';

  const toggle = document.createElement('button');
  toggle.type = 'button';
  toggle.className = required ? 'day-switch on' : 'day-switch';
  toggle.dataset.focusKey = `switch-${day.id}`;
  toggle.append(icon(required ? 'check' : 'dash'));
  toggle.title = required
    ? 'Required this day — click to mark not required'
    : 'Not required this day — click to mark required';
  toggle.setAttribute('aria-pressed', String(required));
  toggle.setAttribute('aria-label', `Required on ${day.label}`);
  toggle.addEventListener('click', () => grid.on.toggle(i, day.id));

  const call = textInput(getCalltimeOn(person, day.id), (v) => grid.on.call(i, day.id, v), {
    placeholder: required ? callHint(grid, person, day) : '',
    class: 'cell-call',
    'data-focus-key': `call-${day.id}`,
  });
  call.disabled = !required;

  const inner = document.createElement('div');
  inner.className = 'day-cell-inner';
  inner.append(toggle, call);
  cell.append(inner);
  return cell;
}

function callHint(grid, person, day) {
  const proposal = grid.propose(person, day);
  return proposal ? proposal + AUTO_SUFFIX : grid.fallbackCall;
}
