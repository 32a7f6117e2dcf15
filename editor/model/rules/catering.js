// Meals and their head counts. A stored count of '' stands for the day's
// automatic count, which the editor shows but the sheet never prints.
import { isRecord } from '../record.js';
import { isRequiredOn } from '../accessors.js';

export const COUNT_FIELDS = Object.freeze(['agency', 'crew', 'cast']);

export function newMeal(dayId) {
  return { dayId, meal: '', time: '', agency: '', crew: '', cast: '' };
}

export function mealsOfDay(data, dayId) {
  return mealList(data).filter((meal) => String(meal.dayId) === String(dayId));
}

export function mealList(data) {
  return Array.isArray(data.catering?.meals) ? data.catering.meals : [];
}

export function makeMealList(data) {
  if (!isRecord(data.catering)) data.catering = { caterer: '', meals: [] };
  if (!Array.isArray(data.catering.meals)) data.catering.meals = [];
  return data.catering.meals;
}

// Only client contacts are left out; when nobody in the cast is called on
// the day, the whole cast is expected.
export function headcountForDay(data, day) {
  const listOf = (value) => (Array.isArray(value) ? value : []);
  const agency = listOf(data.agency?.contacts).length;
  const crew = listOf(data.crew).filter((row) => isRequiredOn(row, day.id)).length;
  const cast = listOf(data.cast);
  const castCalled = cast.filter((row) => isRequiredOn(row, day.id)).length;
  const castCount = castCalled || cast.length;
  return { agency, crew, cast: castCount, total: agency + crew + castCount };
}

// The leading digits of a count; anything else counts 0.
export function wholeNumber(count) {
  const digits = String(count ?? '').match(/^\d+/);
  return digits ? Number(digits[0]) : 0;
}

// What the editor shows as a meal's total: each stored count, else the automatic one.
export function shownMealTotal(meal, auto) {
  return COUNT_FIELDS.reduce((sum, field) => {
    const stored = meal[field] ?? '';
    return sum + (stored === '' ? auto[field] : wholeNumber(stored));
  }, 0);
}

export function fillMealCountsForDay(data, day) {
  const auto = headcountForDay(data, day);
  for (const meal of mealsOfDay(data, day.id)) {
    for (const field of COUNT_FIELDS) meal[field] = String(auto[field]);
  }
}
