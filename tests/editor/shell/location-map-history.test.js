// Undo and redo of a map's annotations: per map, copies rather than shared
// records, and a new change forgetting what could have been redone.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createMapHistory } from '../../../editor/shell/location-map-editor/history.js';

test('undo and redo walk back and forth through the changes of one map only', () => {
  const history = createMapHistory();
  const pin = { id: 'an_1', type: 'pin', x: 1, y: 1 };
  let current = [];
  history.record('a', current);
  current = [pin];
  history.record('a', current);
  current = [{ ...pin, x: 9 }];

  assert.equal(history.undo('b', []), null, 'another map has nothing to undo');
  current = history.undo('a', current);
  assert.deepEqual(current, [pin]);
  current = history.undo('a', current);
  assert.deepEqual(current, []);
  assert.equal(history.undo('a', current), null);
  current = history.redo('a', current);
  assert.deepEqual(current, [pin]);
  current = history.redo('a', current);
  assert.deepEqual(current, [{ ...pin, x: 9 }]);
  assert.equal(history.redo('a', current), null);
});

test('a recorded list is a copy, and a new change clears the redo stack', () => {
  const history = createMapHistory();
  const list = [{ id: 'an_1', type: 'zone', x: 0, y: 0, w: 10, h: 10 }];
  history.record('a', list);
  list[0].x = 50;
  const before = history.undo('a', list);
  assert.equal(before[0].x, 0);
  history.record('a', before);
  assert.equal(history.redo('a', before), null);
  history.forget('a');
  assert.equal(history.undo('a', before), null);
});
