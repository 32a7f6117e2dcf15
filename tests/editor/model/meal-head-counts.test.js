// The automatic head counts of a day, the totals the editor shows for a
// meal, and filling a day's counts in.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { blank } from '../../../editor/model/record.js';
import { fillMealCountsForDay, headcountForDay, shownMealTotal } from '../../../editor/model/rules/catering.js';

const on = (...ids) => Object.fromEntries(ids.map((id) => [id, { required: true, calltime: '' }]));

function shoot() {
  const data = blank();
  data.days = [
    { id: 1, label: 'Day 1', date: '', calltimes: [] },
    { id: 2, label: 'Day 2', date: '', calltimes: [] },
  ];
  data.agency.contacts = [{ name: 'A' }, { name: 'B' }, { name: 'C' }, { name: 'D' }];
  data.client.contacts = [{ name: 'Client' }];
  data.crew = [
    { name: 'Ana', days: on(1, 2) },
    { name: 'Ben', days: on(1) },
    { name: 'Cy', req: ['all'] },
    { name: 'Di', days: on(2) },
  ];
  data.cast = [
    { name: 'Eve', days: {} },
    { name: 'Fay', days: on(2) },
  ];
  return data;
}

test('a day counts the agency contacts, the crew called and the cast called, else the whole cast', () => {
  const data = shoot();
  assert.deepEqual(headcountForDay(data, data.days[0]), { agency: 4, crew: 3, cast: 2, total: 9 });
  assert.deepEqual(headcountForDay(data, data.days[1]), { agency: 4, crew: 3, cast: 1, total: 8 });
  assert.deepEqual(headcountForDay(blank(), { id: 1 }), { agency: 0, crew: 0, cast: 0, total: 0 });
});

test('the shown total takes each stored count, else the automatic one, non-numbers counting 0', () => {
  const auto = { agency: 4, crew: 3, cast: 2, total: 9 };
  const cases = [
    [{ agency: '', crew: '', cast: '' }, 9],
    [{ agency: '', crew: '12', cast: '' }, 18],
    [{ agency: '0', crew: 'lots', cast: '5 pax' }, 5],
    [{}, 9],
  ];
  for (const [meal, total] of cases) assert.equal(shownMealTotal(meal, auto), total, JSON.stringify(meal));
});

test('using the auto counts replaces the counts of that day\'s meals only, as decimal text', () => {
  const data = shoot();
  data.catering.meals = [
    { dayId: 1, meal: 'Lunch', agency: '9', crew: '', cast: 'x' },
    { dayId: 2, meal: 'Breakfast', agency: '1', crew: '1', cast: '1' },
    { dayId: 2, meal: 'Lunch', agency: '', crew: '', cast: '' },
  ];
  fillMealCountsForDay(data, data.days[1]);
  assert.deepEqual(data.catering.meals.map(({ agency, crew, cast }) => [agency, crew, cast]), [
    ['9', '', 'x'],
    ['4', '3', '1'],
    ['4', '3', '1'],
  ]);
});
