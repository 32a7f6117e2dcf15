import { test, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { freshWindow, storedJson } from './fixtures/fresh-window.js';
import { state } from '../../../editor/model/state.js';
import { blank } from '../../../editor/model/record.js';
import { LEGACY_SHEET_KEY } from '../../../editor/model/storage.js';
import { addDayLoc, dayLocs, moveDayLoc, removeDayLoc, updateDayLocField } from '../../../editor/model/accessors.js';

let backend;
beforeEach(() => {
  backend = freshWindow();
  state.data = blank();
});

const names = (dayId) => dayLocs(dayId).map((loc) => loc.name);

function threeLocations() {
  state.data.location.day1 = ['A', 'B', 'C'].map((name) => ({ id: `cl_${name}`, name }));
}

test('a day\'s list is healed from older shapes and never empty', () => {
  state.data.location = { day1: { name: 'Studio', map: null }, day2: 'junk' };
  const [studio] = dayLocs(1);
  assert.equal(studio.name, 'Studio');
  assert.match(studio.id, /^cl_/);
  assert.equal(dayLocs(1)[0], studio, 'the live list is returned');
  assert.equal(dayLocs(2).length, 1);
  assert.equal(dayLocs(2)[0].name, '');
  assert.equal(dayLocs('7').length, 1, 'a day with no list gets one card');
  assert.ok(Array.isArray(state.data.location.day7));

  delete state.data.location;
  assert.equal(dayLocs(1).length, 1);
});

test('removing a day\'s only location leaves one empty card with a new id', () => {
  const [only] = dayLocs(1);
  updateDayLocField(1, only.id, 'name', 'Studio');
  assert.equal(removeDayLoc(1, only.id), true);
  const [card] = dayLocs(1);
  assert.equal(dayLocs(1).length, 1);
  assert.notEqual(card.id, only.id);
  assert.equal(card.name, '');
  assert.equal(storedJson(backend, LEGACY_SHEET_KEY).location.day1[0].id, card.id, 'saved');
});

test('removing by id takes out that entry; an unknown id changes nothing', () => {
  threeLocations();
  assert.equal(removeDayLoc(1, 'cl_B'), true);
  assert.deepEqual(names(1), ['A', 'C']);
  assert.equal(removeDayLoc(1, 'cl_missing'), false);
  assert.deepEqual(names(1), ['A', 'C']);
  state.data.location.day1 = [{ id: 'cl_A', name: 'A' }];
  assert.equal(removeDayLoc(1, 'cl_missing'), false);
  assert.deepEqual(names(1), ['A']);
});

test('moving a location puts it at the target index', () => {
  const cases = [
    [0, 2, ['B', 'C', 'A'], true],
    [2, 0, ['C', 'A', 'B'], true],
    [1, 1, ['A', 'B', 'C'], false],
    [0, 3, ['A', 'B', 'C'], false],
    [-1, 0, ['A', 'B', 'C'], false],
  ];
  for (const [from, to, expected, changed] of cases) {
    threeLocations();
    assert.equal(moveDayLoc(1, from, to), changed, `${from} → ${to}`);
    assert.deepEqual(names(1), expected, `${from} → ${to}`);
  }
});

test('adding and updating save the record; an unknown id updates nothing', () => {
  assert.equal(addDayLoc(1), true);
  const [, added] = dayLocs(1);
  assert.equal(storedJson(backend, LEGACY_SHEET_KEY).location.day1.length, 2);
  assert.equal(updateDayLocField(1, added.id, 'address', '1 Long Rd'), true);
  assert.equal(storedJson(backend, LEGACY_SHEET_KEY).location.day1[1].address, '1 Long Rd');
  assert.equal(updateDayLocField(1, 'cl_missing', 'address', 'x'), false);
});
