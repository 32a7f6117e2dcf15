import { test } from 'node:test';
import assert from 'node:assert/strict';
import { composeCatering, mealTotal } from '../../../editor/output/compose/catering.js';
import { sheet, tableRows, textOf, topLevelBlocks } from './sheet-html.js';

test('a meal total adds the leading whole number of each count as entered', () => {
  const cases = [
    [{ agency: '3', crew: '', cast: '2' }, 5],
    [{ agency: '4 pax', crew: '12', cast: 'approx 3' }, 16],
    [{ agency: '', crew: '', cast: '' }, 0],
    [{ agency: ' 2', crew: '-1', cast: '1.5' }, 1],
    [{}, 0],
  ];
  for (const [meal, total] of cases) assert.equal(mealTotal(meal), total, JSON.stringify(meal));
});

test('meals print per day in day order with the same fixed columns', () => {
  const data = sheet();
  data.days = [
    { id: 2, label: 'Day 1', date: 'Mon', calltimes: [] },
    { id: 1, label: 'Day 2', date: '', calltimes: [] },
  ];
  data.catering.meals = [
    { dayId: 1, meal: 'Lunch', caterer: 'Cafe', time: '1300', delivery: 'Drop Off', agency: '', crew: '', cast: '' },
    { dayId: 9, meal: 'Orphan', agency: '5' },
    { dayId: 2, meal: 'Breakfast', caterer: 'Van', time: '0600', delivery: '', agency: '3', crew: '', cast: '2' },
  ];
  const html = composeCatering(data);
  assert.deepEqual(topLevelBlocks(html), [
    'div.pdf-section-head', 'div.pdf-sub-head', 'table.pdf-cast', 'div.pdf-sub-head', 'table.pdf-cast',
  ]);
  assert.deepEqual([...html.matchAll(/<div class="pdf-sub-head">(.*?)<\/div>/g)].map((m) => m[1]), ['DAY 1 — MON', 'DAY 2 — ']);
  const [first, second] = html.split('<div class="pdf-sub-head">').slice(1);
  assert.deepEqual(tableRows(first, 'pdf-cast'), [
    ['MEAL', 'CATERER', 'TIME', 'PICK UP / DROP OFF', 'AGENCY', 'CREW', 'CAST', 'TOTAL'],
    ['Breakfast', 'Van', '0600', '', '3', '', '2', '5'],
  ]);
  assert.deepEqual(tableRows(second, 'pdf-cast')[1], ['Lunch', 'Cafe', '1300', 'Drop Off', '', '', '', '']);
  assert.match(first, /<td><b>5<\/b><\/td>/);
  assert.match(first, /style="margin-top:4px;width:100%;table-layout:fixed"><colgroup><col style="width:13%"><col style="width:13%"><col style="width:7%"><col style="width:39%">/);
  assert.doesNotMatch(html, /Orphan/);
});

test('no meals prints the message; switched off prints nothing', () => {
  const data = sheet();
  assert.match(textOf(composeCatering(data)), /No meals added yet\.$/);
  data.sections.catering = false;
  assert.equal(composeCatering(data), '');
});
