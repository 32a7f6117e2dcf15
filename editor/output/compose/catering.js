// Section 5: the meals of each day with their head counts.
import { sectionEnabled } from '../../model/accessors.js';
import { COUNT_FIELDS, wholeNumber } from '../../model/rules/catering.js';
import { cellsRow, emptyBlock, headCells, listTable, sectionHead, subHead } from './blocks.js';
import { caps, inline } from './text.js';

const MEAL_COLUMNS = [
  ['MEAL', 13],
  ['CATERER', 13],
  ['TIME', 7],
  ['PICK UP / DROP OFF', 39],
  ['AGENCY', 7],
  ['CREW', 7],
  ['CAST', 7],
  ['TOTAL', 7],
];

// The counts as entered; the editor's automatic head counts never reach the sheet.
export function mealTotal(meal) {
  return COUNT_FIELDS.reduce((sum, field) => sum + wholeNumber(meal[field]), 0);
}

function _mealRow(meal) {
  const total = mealTotal(meal);
  const cells = [meal.meal, meal.caterer, meal.time, meal.delivery, meal.agency, meal.crew, meal.cast].map(inline);
  return cellsRow([...cells, total ? `<b>${total}</b>` : '']);
}

// Every day's table has the same fixed column widths.
function _mealsTable(meals) {
  const colgroup = `<colgroup>${MEAL_COLUMNS.map(([, pct]) => `<col style="width:${pct}%">`).join('')}</colgroup>`;
  return listTable({
    cls: 'pdf-cast',
    head: headCells(MEAL_COLUMNS.map(([head]) => head)),
    body: meals.map(_mealRow),
    style: 'margin-top:4px;width:100%;table-layout:fixed',
    colgroup,
  });
}

function _dayMeals(day, meals) {
  const ofDay = meals.filter((meal) => String(meal.dayId) === String(day.id));
  if (ofDay.length === 0) return '';
  return subHead(`${caps(day.label)} — ${caps(day.date)}`) + _mealsTable(ofDay);
}

export function composeCatering(data) {
  if (!sectionEnabled('catering', data)) return '';
  const meals = data.catering?.meals ?? [];
  if (meals.length === 0) return sectionHead('CATERING') + emptyBlock('No meals added yet.');
  return sectionHead('CATERING') + (data.days ?? []).map((day) => _dayMeals(day, meals)).join('');
}
