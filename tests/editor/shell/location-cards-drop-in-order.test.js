import { test } from 'node:test';
import assert from 'node:assert/strict';
import { locationDropIndex } from '../../../editor/shell/rules/location-drop.js';
import { moveDayLoc, dayLocs } from '../../../editor/model/accessors.js';
import { state } from '../../../editor/model/state.js';
import { blank } from '../../../editor/model/record.js';

test('a dropped card lands before or after its target, whichever half it is dropped on', () => {
  const cases = [
    // dragged, target, lower half, resulting order
    ['A', 'B', true, 'BAC'],
    ['C', 'A', false, 'CAB'],
    ['A', 'C', true, 'BCA'],
    ['C', 'B', false, 'ACB'],
    ['A', 'B', false, 'ABC'],
  ];
  for (const [dragged, target, lower, order] of cases) {
    state.data = blank();
    state.data.location = { day1: ['A', 'B', 'C'].map((name) => ({ id: name, name })) };
    const names = () => dayLocs(1).map((loc) => loc.name).join('');
    const from = names().indexOf(dragged);
    moveDayLoc(1, from, locationDropIndex(from, names().indexOf(target), lower));
    assert.equal(names(), order, `${dragged} on the ${lower ? 'lower' : 'upper'} half of ${target}`);
  }
});
