// The start-up pull's merge: the cloud's entry wins by id, unless the device
// still owes the account a change of it; entries the cloud lacks stay put.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mergePulled } from '../../../editor/cloud/pull-merge.js';

test('the cloud wins by id, local-only entries stay in place, and entries with a waiting change are kept', () => {
  const local = [{ id: 'a', name: 'Ann (edited here)' }, { id: 'b', name: 'Ben' }, { id: 'c', name: 'Cat (only here)' }];
  const pulled = [{ id: 'b', name: 'Ben (cloud)' }, { id: 'a', name: 'Ann (older cloud)' }, { id: 'd', name: 'Dee' }, { id: 'x', name: 'Deleted here' }];
  const { merged, taken } = mergePulled(local, pulled, new Set(['a', 'x']));
  assert.deepEqual(merged.map((e) => e.name), ['Ann (edited here)', 'Ben (cloud)', 'Cat (only here)', 'Dee']);
  assert.deepEqual(taken.map((e) => e.id), ['b', 'd']);
  assert.equal(local[1].name, 'Ben', 'the given list is not changed');
});
