import assert from 'node:assert/strict';
import { appTest } from './support/harness.js';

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
