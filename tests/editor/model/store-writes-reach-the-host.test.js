import assert from 'node:assert/strict';
import { test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { hostBackend } from '../../../editor/model/kv-store.js';

function recordingBackend(snapshot = {}) {
  const sent = [];
  const backend = hostBackend(snapshot, (text) => sent.push(JSON.parse(text)));
  return { backend, sent };
}

test('reads come from the snapshot and the page’s own writes at once', () => {
  const { backend, sent } = recordingBackend({ a: '1' });
  backend.setItem('b', 2);
  backend.removeItem('a');
  assert.equal(backend.getItem('a'), null);
  assert.equal(backend.getItem('b'), '2');
  assert.deepEqual(backend.keys(), ['b']);
  assert.equal(sent.length, 0, 'nothing is sent before the writes are gathered');
});

test('gathered writes send each key’s latest value once, identical values once', async () => {
  const { backend, sent } = recordingBackend();
  const record = JSON.stringify({ logo: 'x'.repeat(1000) });
  backend.setItem('cs_cs_1', 'draft');
  backend.setItem('cs_cs_1', record);
  backend.setItem('callsheet_app_v1', record);
  backend.setItem('gone', 'x');
  backend.removeItem('gone');
  await sleep(400);
  assert.equal(sent.length, 1);
  assert.deepEqual(sent[0], { ops: [['cs_cs_1', 0], ['callsheet_app_v1', 0], ['gone', -1]], values: [record] });
});

test('flush sends pending writes at once, and nothing when there are none', async () => {
  const { backend, sent } = recordingBackend();
  backend.flush();
  assert.equal(sent.length, 0);
  backend.setItem('k', 'v');
  backend.flush();
  assert.deepEqual(sent, [{ ops: [['k', 0]], values: ['v'] }]);
  await sleep(400);
  assert.equal(sent.length, 1, 'the gathering timer does not send the same writes again');
});

test('another window’s write replaces the value read next', () => {
  const { backend } = recordingBackend({ marlowen_app_v1: '{}' });
  backend.applyRemote('marlowen_app_v1', '{"openSheets":[]}');
  backend.applyRemote('callsheet_app_v1', null);
  assert.equal(backend.getItem('marlowen_app_v1'), '{"openSheets":[]}');
  assert.equal(backend.getItem('callsheet_app_v1'), null);
});
