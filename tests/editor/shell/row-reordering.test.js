import { test } from 'node:test';
import assert from 'node:assert/strict';
import { dragLabel, insertionIndex, moveEntry } from '../../../editor/shell/row-order.js';

function drop(list, from, target, below) {
  const copy = [...list];
  moveEntry(copy, from, insertionIndex(from, target, below));
  return copy.join('');
}

test('a dropped row lands before or after the row it was dropped on', () => {
  const cases = [
    // from, target, below, result
    [0, 1, true, 'BACD'], // lower half of the row just below: down by one
    [0, 1, false, 'ABCD'], // upper half of the row just below: stays
    [3, 0, false, 'DABC'],
    [3, 0, true, 'ADBC'],
    [1, 3, true, 'ACDB'],
    [2, 1, false, 'ACBD'],
  ];
  for (const [from, target, below, expected] of cases) {
    assert.equal(drop(['A', 'B', 'C', 'D'], from, target, below), expected, `${from} → ${target} ${below ? 'below' : 'above'}`);
  }
});

test('the drag label reads role and name, or whichever there is', () => {
  const input = (id, placeholder, value) => ({ id, placeholder, value });
  const crew = (role, name) => [input('', 'Role', role), input('crew-name-0', 'Name', name), input('', 'Mobile', '0411')];
  assert.equal(dragLabel(crew('DOP', 'Jonah Reyes')), 'DOP — Jonah Reyes');
  assert.equal(dragLabel(crew('', 'Jonah Reyes')), 'Jonah Reyes');
  assert.equal(dragLabel(crew('Gaffer', '  ')), 'Gaffer');
  assert.equal(dragLabel(crew('', '')), 'Dragging row…');
  // The role is the first filled input before the name, wherever the name sits.
  assert.equal(dragLabel([input('', '', ''), input('', '', 'Unit'), input('x', 'Full Name', 'Sam')]), 'Unit — Sam');
  assert.equal(dragLabel([input('', 'Label', 'Crew call'), input('', 'Time', '0700')]), 'Dragging row…');
});
