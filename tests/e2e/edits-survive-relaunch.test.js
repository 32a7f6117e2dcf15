import assert from 'node:assert/strict';
import { appTest } from './support/harness.js';
import { waitFor } from './editor-actions.js';
import { activeSheet, activeSheetId } from './support/store-file.js';

const windowTitle = (app) => app.run(() => document.title);

appTest('a typed job title names the window and is there again after quit and relaunch', async (sandbox) => {
  const first = await sandbox.launch();
  await first.typeInto('jobTitle', 'Harbour night shoot');
  await first.waitUntil(() => document.title.startsWith('Harbour night shoot'), 'the window title follows the job title');
  await first.quit();

  const second = await sandbox.launch();
  assert.equal(await second.fieldValue('jobTitle'), 'Harbour night shoot');
  assert.match(await windowTitle(second), /^Harbour night shoot/);
  await second.quit();
});

appTest('keystrokes typed the instant before the window closes are kept', async (sandbox) => {
  const first = await sandbox.launch();
  await first.typeInto('jobTitle', 'Ferry');
  await first.typeThenQuit('jobTitle', ' at dawn');

  const second = await sandbox.launch();
  assert.equal(await second.fieldValue('jobTitle'), 'Ferry at dawn');
  await second.quit();
});

// Another window's write that reached this page before its store was made
// leaves the page changing a value the store no longer holds: the store
// refuses the change, and the page's value must then go whole.
appTest('an edit made against a value the store no longer holds is stored whole, and is there after relaunch', async (sandbox) => {
  const first = await sandbox.launch();
  await first.typeInto('jobTitle', 'Harbour');
  await first.quit();
  const loaded = sandbox.readStore();
  const slot = `cs_${activeSheetId(loaded)}`;

  const second = await sandbox.launch();
  await second.run((key, value) => window.__tessarynStore.applyRemote(key, value, 'a-window-never-heard-of.1'), slot, loaded.get(slot));
  await second.typeInto('jobTitle', ' night shoot');
  await waitFor(async () => activeSheet(sandbox.readStore())?.job.title === 'Harbour night shoot', 'the edit on disk');
  await second.quit();

  const third = await sandbox.launch();
  assert.equal(await third.fieldValue('jobTitle'), 'Harbour night shoot');
  await third.quit();
});
