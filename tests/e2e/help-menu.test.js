// The Help menu in the running app: the feedback mail handed to the system's
// opener, and the shortcuts list opened by its accelerator.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { appTest } from './support/harness.js';
import { pickMenu, pressKeysIn, windowTitle } from './editor-actions.js';

appTest('Send feedback hands a mail with the document, version and system to the mail program', async (sandbox) => {
  const handedOver = sandbox.recordOpener();
  const app = await sandbox.launch();

  await pickMenu(app, 'help_send_feedback');
  const [address, query] = (await handedOver())[0].split('?');
  const params = new URLSearchParams(query);
  const osRelease = readFileSync('/etc/os-release', 'utf8').match(/^PRETTY_NAME="?([^"\n]*)"?$/m)[1];
  assert.equal(address, 'mailto:support@tessaryn.app');
  assert.equal(params.get('subject'), 'Tessaryn feedback — Untitled');
  assert.equal(
    params.get('body'),
    [
      'Hi Tessaryn team,',
      '',
      '[Describe what you were trying to do, what happened, and what you expected.]',
      '',
      '---',
      'App version: 0.4.2',
      `System: ${osRelease}`,
      'Current document: Untitled',
      '',
    ].join('\n'),
  );
  await app.quit();
});

appTest('Ctrl+/ shows one shortcuts list, with this platform\'s keys; Escape closes it', async (sandbox) => {
  const app = await sandbox.launch();
  const title = await windowTitle(app);
  const panels = () => app.run(() => document.querySelectorAll('#shortcutsModal').length);

  pressKeysIn(title, ['ctrl+slash']);
  await app.waitUntil(() => (window.__firstList = document.getElementById('shortcutsModal')), 'the shortcuts list to show');
  pressKeysIn(title, ['ctrl+slash']);
  await app.waitUntil(() => {
    const list = document.getElementById('shortcutsModal');
    return list && list !== window.__firstList;
  }, 'the list to be shown again');
  assert.equal(await panels(), 1);
  const rows = await app.run(() =>
    [...document.querySelectorAll('#shortcutsModal .shortcuts-row')].map((row) => row.innerText.replace(/\s+/g, ' ').trim()),
  );
  assert.equal(rows.length, 13);
  assert.ok(rows.includes('Open Recent… Ctrl+Shift+O'), rows.join(' | '));
  assert.ok(rows.includes('Show this list Ctrl+/'), rows.join(' | '));

  pressKeysIn(title, ['Escape']);
  await app.waitUntil(() => !document.getElementById('shortcutsModal'), 'the shortcuts list to close');
  await app.quit();
});
