// The selected shoot day: its label, date and light times, and its call times.
import { state } from '../model/state.js';
import { addCalltime, removeCalltime, setCalltimeField } from '../model/rules/days.js';
import { commitEdit } from './commit-edit.js';
import { EDITS } from './edits.js';
import { PANEL, definePanel } from './panels.js';
import { activeDay, duplicateDay, removeDay } from './day-actions.js';
import { createTable } from './table-controller.js';
import { deleteCell, handleCell, icon, inputCell, rowElement, textInput } from './table-cells.js';
import { redrawKeepingFocus } from './keep-focus.js';
import { fillDayButton } from './light-times-action.js';

const DAY_FIELDS = [
  { key: 'label', label: 'Label', wide: true },
  { key: 'date', label: 'Date', wide: true, placeholder: 'e.g. Monday 14 April' },
  { key: 'firstLight', label: 'First Light' },
  { key: 'sunrise', label: 'Sunrise' },
  { key: 'sunset', label: 'Sunset' },
  { key: 'lastLight', label: 'Last Light' },
];
const CALLTIME_COLUMNS = 5;

let panel = null;
let calltimes = null;

export function mountDayPanel(element) {
  panel = element;
  calltimes = createTable({
    list: () => activeDay()?.calltimes,
    makeList: () => (activeDay().calltimes = []),
    edits: EDITS.calltimes,
  });
  definePanel(PANEL.dayPanel, renderDayPanel);
}

function renderDayPanel() {
  const day = activeDay();
  if (!day) {
    panel.replaceChildren();
    return;
  }
  redrawKeepingFocus(panel, () => panel.replaceChildren(dayFields(day), fillDayButton(day), subHeading('Calltimes'), calltimesTable(day), dayActions(day)));
}

function dayFields(day) {
  const grid = document.createElement('div');
  grid.className = 'field-grid';
  for (const { key, label, wide, placeholder } of DAY_FIELDS) {
    const field = document.createElement('label');
    field.className = wide ? 'field field-span-2' : 'field';
    const caption = document.createElement('span');
    caption.className = 'field-label';
    caption.textContent = label;
    const attrs = placeholder ? { placeholder } : {};
    field.append(caption, textInput(day[key], (value) => setDayField(day, key, value), attrs));
    grid.append(field);
  }
  return grid;
}

function setDayField(day, key, value) {
  day[key] = value;
  commitEdit(key === 'label' ? EDITS.days.label : EDITS.days.field);
}

function subHeading(text) {
  const heading = document.createElement('h3');
  heading.className = 'sub-heading';
  heading.textContent = text;
  return heading;
}

function calltimesTable(day) {
  const wrap = document.createElement('div');
  wrap.className = 'table-wrap';
  const table = document.createElement('table');
  table.className = 'data-table calltimes-table';
  table.innerHTML =
    '<thead><tr><th class="col-handle"></th><th>Label</th><th>Time</th><th>Location</th><th class="col-delete"></th></tr></thead>';
  const body = document.createElement('tbody');
  calltimes.fill(body, (row, i) => calltimeRow(day, row, i), { columns: CALLTIME_COLUMNS, emptyText: 'No calltimes yet' });
  table.append(body);
  wrap.append(table);
  return wrap;
}

function calltimeRow(day, calltime, i) {
  const row = rowElement(i);
  row.append(
    handleCell(),
    inputCell(calltime.label, (v) => editCalltime(day, i, 'label', v), { placeholder: 'e.g. Crew call', class: 'cell-role', 'data-focus-key': 'label' }),
    inputCell(calltime.time, (v) => editCalltime(day, i, 'time', v), { placeholder: '0700', class: 'cell-time', 'data-focus-key': 'time' }),
    inputCell(calltime.location, (v) => editCalltime(day, i, 'location', v), { placeholder: 'Where to report', class: 'cell-wide', 'data-focus-key': 'location' }),
    deleteCell(() => calltimes.change(() => removeCalltime(day, i))),
  );
  return row;
}

// Labels and times move the crew's proposed calls.
function editCalltime(day, i, field, value) {
  const edit = field === 'location' ? EDITS.calltimes.location : EDITS.calltimes.timing;
  calltimes.change(() => setCalltimeField(state.data, day, i, field, value), edit);
}

function dayActions(day) {
  const bar = document.createElement('div');
  bar.className = 'day-actions';
  const spacer = document.createElement('span');
  spacer.className = 'spacer';
  bar.append(
    actionButton('+ Add calltime row', 'btn-add', () => calltimes.change(() => addCalltime(day))),
    actionButton('Duplicate this day', 'btn btn-secondary', duplicateDay, 'duplicate'),
    spacer,
    actionButton('Remove this day', 'btn btn-ghost-danger', removeDay),
  );
  return bar;
}

function actionButton(text, className, onClick, iconName = null) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = className;
  button.dataset.focusKey = text;
  if (iconName) button.append(icon(iconName), ' ');
  button.append(text);
  button.addEventListener('click', onClick);
  return button;
}
