// The crew and cast grids: one row per person, one column per shoot day
// holding the day's switch and call. Drawing only reads the rows, through
// the accessors that understand older shapes; entries are made by edits.
import { getCalltimeOn, isRequiredOn } from '../model/accessors.js';
import { deleteCell, emptyRow, handleCell, headerCell, inputCell, NO_TEXT_HELP, rowElement, textInput } from './table-cells.js';

const FIXED_COLUMNS = 7;
const AUTO_SUFFIX = ' (auto)';

// grid: { head, body, count, kind, emptyText, fallbackCall, propose(row, day), on }
// on: { field(i, key, value), call(i, dayId, value), toggle(i, dayId), remove(i) }
export function drawPeopleGrid(grid, rows, days) {
  grid.count.textContent = `${rows.length} people`;
  grid.head.replaceChildren(headRow(days));
  const bodyRows = rows.map((row, i) => personRow(grid, row, i, days));
  grid.body.replaceChildren(...(bodyRows.length ? bodyRows : [emptyRow(FIXED_COLUMNS + days.length, grid.emptyText)]));
}

function headRow(days) {
  const row = document.createElement('tr');
  row.append(headerCell('', { class: 'col-handle' }), ...['Role', 'Name', 'Agent', 'Mobile', 'Email'].map((t) => headerCell(t)));
  days.forEach((day, index) => {
    const title = day.date ? `${day.label} — ${day.date}` : day.label;
    row.append(headerCell(`D${index + 1}`, { class: 'day-col', title }));
  });
  row.append(headerCell('', { class: 'col-delete' }));
  return row;
}

function personRow(grid, person, i, days) {
  const { on } = grid;
  const field = (key, attrs) => inputCell(person[key], (v) => on.field(i, key, v), attrs);
  const row = rowElement(i);
  row.append(
    handleCell(),
    field('role', { placeholder: 'Role', class: 'cell-role' }),
    field('name', { id: `${grid.kind}-name-${i}`, placeholder: 'Name', class: 'cell-name' }),
    field('agt', { placeholder: 'Agent', class: 'cell-short' }),
    field('mobile', { placeholder: 'Mobile', inputmode: 'tel', class: 'cell-phone' }),
    field('email', { placeholder: 'Email', inputmode: 'email', class: 'cell-email', ...NO_TEXT_HELP }),
    ...days.map((day) => dayCell(grid, person, i, day)),
    deleteCell(() => on.remove(i)),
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
  toggle.textContent = required ? '✓' : '—';
  toggle.title = required
    ? 'Required this day — click to mark not required'
    : 'Not required this day — click to mark required';
  toggle.addEventListener('click', () => grid.on.toggle(i, day.id));

  const call = textInput(getCalltimeOn(person, day.id), (v) => grid.on.call(i, day.id, v), {
    placeholder: required ? callHint(grid, person, day) : '',
    class: 'cell-call',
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
