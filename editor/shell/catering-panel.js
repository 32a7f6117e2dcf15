// The Catering panel: one meals table per shoot day with the day's automatic
// head counts, and the dietary roll-up of everyone's dietary text.
import { state } from '../model/state.js';
import {
  COUNT_FIELDS,
  fillMealCountsForDay,
  headcountForDay,
  makeMealList,
  mealList,
  newMeal,
  shownMealTotal,
} from '../model/rules/catering.js';
import { buildDietaryRollup } from '../model/rules/dietary.js';
import { commitEdit } from './commit-edit.js';
import { EDITS } from './edits.js';
import { PANEL, definePanel } from './panels.js';
import { createTable } from './table-controller.js';
import { deleteCell, handleCell, headerCell, inputCell, rowElement } from './table-cells.js';
import { toast } from './toast.js';
import { addButton, element } from './elements.js';

const HEADINGS = ['Meal', 'Caterer', 'Time', 'Pick Up / Drop Off', 'Agency', 'Crew', 'Cast', 'Total'];
const ROLLUP_NOTE = "Auto-summarised from each person's dietary field in your contact library.";
const DELIVERY_CHOICES = [
  ['', '—'],
  ['Pick Up', 'Pick Up'],
  ['Drop Off', 'Drop Off'],
];

let panel = null;
let table = null;

export function mountCateringPanel(container) {
  panel = container;
  table = createTable({
    list: () => mealList(state.data),
    makeList: () => makeMealList(state.data),
    edits: EDITS.catering,
  });
  definePanel(PANEL.catering, renderCateringPanel);
}

function renderCateringPanel() {
  const days = Array.isArray(state.data.days) ? state.data.days : [];
  const rollup = buildDietaryRollup(state.data).summary;
  panel.replaceChildren(...days.map(dayBlock), ...(rollup ? [dietaryBox(rollup)] : []));
}

function dayBlock(day) {
  const block = element('div', 'meal-day');
  const actions = element('div', 'meal-actions');
  actions.append(
    addButton(`+ Add meal for ${day.label}`, () => addMeal(day.id)),
    addButton('↺ Use auto counts', () => useAutoCounts(day)),
  );
  block.append(element('h3', 'sub-heading', `${day.label} — ${day.date}`), mealsTable(day), actions);
  return block;
}

// Rows carry their index in the one meals list, so a drag stays among this day's meals.
function mealsTable(day) {
  const auto = headcountForDay(state.data, day);
  const body = document.createElement('tbody');
  mealList(state.data).forEach((meal, i) => {
    if (String(meal.dayId) === String(day.id)) body.append(mealRow(meal, i, auto));
  });
  table.reorderable(body);
  const headRow = document.createElement('tr');
  headRow.append(
    headerCell('', { class: 'col-handle' }),
    ...HEADINGS.map((text) => headerCell(text)),
    headerCell('', { class: 'col-delete' }),
  );
  const grid = element('table', 'data-table meal-table');
  grid.append(element('thead'), body);
  grid.tHead.append(headRow);
  const wrap = element('div', 'table-wrap');
  wrap.append(grid);
  return wrap;
}

function mealRow(meal, i, auto) {
  const row = rowElement(i);
  const total = element('td', 'meal-total', String(shownMealTotal(meal, auto)));
  const text = (field, placeholder, cls) => inputCell(meal[field], (v) => table.setCell(i, field, v), { placeholder, class: cls });
  // The total follows each keystroke without rebuilding the row being typed in.
  const onCount = (field) => (value) => {
    table.setCell(i, field, value);
    total.textContent = String(shownMealTotal(meal, auto));
  };
  const count = (field) =>
    inputCell(meal[field], onCount(field), { placeholder: String(auto[field]), inputmode: 'numeric', class: 'cell-count', 'data-count': field });
  row.append(
    handleCell(),
    text('meal', 'Meal', 'cell-role'),
    text('caterer', 'Caterer', 'cell-role'),
    text('time', 'Time', 'cell-time'),
    deliveryCell(meal, i),
    ...COUNT_FIELDS.map(count),
    total,
    deleteCell(() => removeMeal(i)),
  );
  return row;
}

function deliveryCell(meal, i) {
  const select = document.createElement('select');
  for (const [value, label] of DELIVERY_CHOICES) select.append(new Option(label, value));
  select.value = meal.delivery ?? '';
  select.addEventListener('change', () => table.setCell(i, 'delivery', select.value));
  const cell = document.createElement('td');
  cell.append(select);
  return cell;
}

function addMeal(dayId) {
  table.change((meals) => meals.push(newMeal(dayId)));
}

function removeMeal(i) {
  table.remove(i);
}

function useAutoCounts(day) {
  fillMealCountsForDay(state.data, day);
  commitEdit(EDITS.catering.rows);
  toast(`Auto-filled ${day.label} meal counts`);
}

function dietaryBox(summary) {
  const box = element('div', 'dietary-rollup');
  const note = element('p', 'dietary-note', `${ROLLUP_NOTE} Edit per person in `);
  note.append(element('b', '', 'Contacts'));
  box.append(element('h4', 'dietary-title', 'Dietary roll-up (from contacts)'), element('p', 'dietary-summary', summary), note);
  return box;
}
