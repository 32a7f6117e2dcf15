import assert from 'node:assert/strict';
import { beforeEach, test } from 'node:test';
import { kv, memoryBackend, useBackend } from '../../../editor/model/kv-store.js';
import { keyringSessionStorage } from '../../../editor/cloud/session-storage.js';

const KEY = 'tessaryn_account_session_v1';

// The host's answers to the session commands, with a keyring that can be
// taken away; `null` stands for a page with no host at all.
function host() {
  const keyring = { reachable: true, value: null, calls: [] };
  keyring.invoke = async (method, params = {}) => {
    keyring.calls.push(method);
    if (keyring.reachable === null) throw 'The desktop host is not available';
    if (!keyring.reachable) return { keyring: false };
    if (method === 'account_session_read') return { keyring: true, value: keyring.value };
    if (method === 'account_session_write') keyring.value = params.value;
    if (method === 'account_session_delete') keyring.value = null;
    return { keyring: true };
  };
  return keyring;
}

beforeEach(() => useBackend(memoryBackend()));

test('with a keyring the session lives there alone, and leaves it at sign-out', async () => {
  const keyring = host();
  const storage = keyringSessionStorage(keyring.invoke, KEY);
  await storage.setItem(KEY, 'session-1');
  assert.equal(keyring.value, 'session-1');
  assert.equal(kv.getItem(KEY), null);
  assert.equal(await storage.getItem(KEY), 'session-1');
  await storage.removeItem(KEY);
  assert.equal(keyring.value, null);
  assert.equal(await storage.getItem(KEY), null);
});

test('without a keyring, or without a host, the session is kept in the store', async () => {
  for (const reachable of [false, null]) {
    useBackend(memoryBackend());
    const keyring = host();
    keyring.reachable = reachable;
    const storage = keyringSessionStorage(keyring.invoke, KEY);
    await storage.setItem(KEY, 'session-1');
    assert.equal(kv.getItem(KEY), 'session-1', `reachable: ${reachable}`);
    assert.equal(await storage.getItem(KEY), 'session-1');
    await storage.removeItem(KEY);
    assert.equal(kv.getItem(KEY), null);
  }
});

test('a session found in the store moves into the keyring once one is reachable', async () => {
  const cases = [
    { name: 'kept by an earlier version', inKeyring: null },
    { name: 'kept while the keyring was away, newer than its copy', inKeyring: 'session-old' },
  ];
  for (const { name, inKeyring } of cases) {
    useBackend(memoryBackend({ [KEY]: 'session-new' }));
    const keyring = host();
    keyring.value = inKeyring;
    const storage = keyringSessionStorage(keyring.invoke, KEY);
    assert.equal(await storage.getItem(KEY), 'session-new', name);
    assert.equal(keyring.value, 'session-new', name);
    assert.equal(kv.getItem(KEY), null, name);
  }
});

test('a failed move leaves the session in the store', async () => {
  useBackend(memoryBackend({ [KEY]: 'session-1' }));
  const keyring = host();
  const storage = keyringSessionStorage(async (method, params) => {
    if (method === 'account_session_write') return { keyring: false };
    return keyring.invoke(method, params);
  }, KEY);
  assert.equal(await storage.getItem(KEY), 'session-1');
  assert.equal(kv.getItem(KEY), 'session-1');
});

test('other keys never reach the keyring', async () => {
  const keyring = host();
  const storage = keyringSessionStorage(keyring.invoke, KEY);
  await storage.setItem(`${KEY}-code-verifier`, 'v');
  assert.equal(await storage.getItem(`${KEY}-code-verifier`), 'v');
  await storage.removeItem(`${KEY}-code-verifier`);
  assert.deepEqual(keyring.calls, []);
});
