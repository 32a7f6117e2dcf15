import assert from 'node:assert/strict';
import { test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { hostBackend, later } from '../../../editor/model/kv-store.js';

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
  const { backend, sent } = recordingBackend({ marlowen_app_v1: '{}' });
  const own = later(() => '{"openSheets":["own"]}');
  backend.setItemLater('marlowen_app_v1', own);
  assert.equal(backend.holds('marlowen_app_v1', own), true);
  backend.applyRemote('marlowen_app_v1', '{"openSheets":[]}');
  backend.applyRemote('callsheet_app_v1', null);
  assert.equal(backend.holds('marlowen_app_v1', own), false);
  assert.equal(backend.getItem('marlowen_app_v1'), '{"openSheets":[]}');
  assert.equal(backend.getItem('callsheet_app_v1'), null);
  backend.flush();
  assert.deepEqual(sent, [{ ops: [['marlowen_app_v1', 0]], values: ['{"openSheets":["own"]}'] }], 'the page’s own write still goes');
});

// A record serialised on every keystroke would cost the typing its time.
test('a value set for later is made once, from the state when it is first read or sent', () => {
  const record = { title: 'Spring' };
  let made = 0;
  const value = later(() => {
    made += 1;
    return JSON.stringify(record);
  });
  const { backend, sent } = recordingBackend();
  backend.setItemLater('cs_cs_1', value);
  backend.setItemLater('callsheet_app_v1', value);
  record.title = 'Summer';
  assert.equal(made, 0, 'setting makes nothing');
  backend.flush();
  assert.deepEqual(sent, [{ ops: [['cs_cs_1', 0], ['callsheet_app_v1', 0]], values: ['{"title":"Summer"}'] }]);
  assert.equal(backend.getItem('callsheet_app_v1'), '{"title":"Summer"}');
  assert.equal(made, 1, 'one value under two keys is made once');

  const read = later(() => 'read first');
  backend.setItemLater('k', read);
  assert.equal(backend.getItem('k'), 'read first');
  backend.flush();
  assert.deepEqual(sent.at(-1), { ops: [['k', 0]], values: ['read first'] });
});

test('a value that cannot be made is logged and not sent; the other writes are', (t) => {
  const warn = t.mock.method(console, 'warn', () => {});
  const { backend, sent } = recordingBackend();
  backend.setItemLater('broken', later(() => {
    throw new TypeError('cyclic');
  }));
  backend.setItem('k', 'v');
  backend.flush();
  assert.deepEqual(sent, [{ ops: [['k', 0]], values: ['v'] }]);
  assert.equal(warn.mock.callCount(), 1);
});
