import assert from 'node:assert/strict';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { appTest } from './support/harness.js';

appTest('the page can neither navigate away nor open windows', async (sandbox) => {
  const app = await sandbox.launch();
  await app.run(() => {
    window.stillTheSameDocument = true;
    location.href = 'https://example.com/';
    window.open('https://example.com/', '_blank');
    window.open('about:blank');
    location.assign('about:blank');
  });
  // The host decides navigations in the order the page asks, on the thread
  // that answers commands: once a later command is answered, every navigation
  // above has been decided.
  await app.postCommand(JSON.stringify({ method: 'nope', params: {} }));
  assert.deepEqual(await app.run(() => [location.href, window.stillTheSameDocument]), ['tessaryn://app/index.html', true]);
  assert.equal(await app.windowCount(), 1);
  await app.quit();
});

appTest('the bridge refuses unknown commands and unfit arguments before running anything', async (sandbox) => {
  const app = await sandbox.launch();
  const send = async (method, params) => JSON.parse(await app.postCommand(JSON.stringify({ method, params })));

  const unknown = await send('nope', {});
  assert.equal(unknown.ok, false);
  assert.match(unknown.error, /nope/);

  const target = join(sandbox.root, 'never written.tessaryn');
  const existing = join(sandbox.root, 'kept.tessaryn');
  writeFileSync(existing, '{"name":"kept"}');
  const refusals = [
    ['write_callsheet', { path: target }, /content/],
    ['write_callsheet', { path: target, content: 42 }, /content/],
    ['write_callsheet', { path: null, content: '{}' }, /path/],
    ['rename_callsheet', { oldPath: existing, newPath: ['elsewhere.tessaryn'] }, /newPath/],
  ];
  for (const [method, params, naming] of refusals) {
    const reply = await send(method, params);
    assert.equal(reply.ok, false, `${method} ${JSON.stringify(params)}`);
    assert.match(reply.error, naming);
  }
  assert.equal(existsSync(target), false);
  assert.equal(readFileSync(existing, 'utf8'), '{"name":"kept"}');
  await app.quit();
});
