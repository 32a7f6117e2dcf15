// Files handed to the running app by the file manager (a second `tessaryn
// FILE`), which relays them to every editor window.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { appTest } from './support/harness.js';
import { writeCallSheet } from './call-sheet-documents.js';
import { answerConfirm, expectToast, pickMenu, waitFor, windowTitle } from './editor-actions.js';

appTest('a handed-over file opens in the running window, which asks first when edited', async (sandbox) => {
  const dockside = join(sandbox.root, 'Dockside.tessaryn');
  const slipway = join(sandbox.root, 'Slipway.tessaryn');
  writeCallSheet(dockside, { title: 'Dockside' });
  writeCallSheet(slipway, { title: 'Slipway' });
  const app = await sandbox.launch();

  await expectToast(app, () => sandbox.handOver(dockside), /^Opened Dockside$/);
  assert.equal(await app.fieldValue('jobTitle'), 'Dockside');
  assert.equal(await windowTitle(app), 'Dockside');

  await app.typeInto('jobTitle', '!');
  await sandbox.handOver(slipway);
  await app.waitUntil(() => document.querySelector('.confirm-backdrop') !== null, 'the unsaved-changes question shows');
  await expectToast(app, () => answerConfirm(app, true), /^Opened Slipway$/);
  assert.equal(await app.fieldValue('jobTitle'), 'Slipway');

  await expectToast(
    app,
    () => sandbox.handOver(join(sandbox.root, 'Gone.tessaryn')),
    /^Could not open that file \(it may have been moved or deleted\)\.$/,
  );
  assert.equal(await app.fieldValue('jobTitle'), 'Slipway');
  await app.quit();
});

appTest('with two windows open, a handed-over file opens in both', async (sandbox) => {
  const dockside = join(sandbox.root, 'Dockside.tessaryn');
  writeCallSheet(dockside, { title: 'Dockside' });
  const app = await sandbox.launch();
  await pickMenu(app, 'new');
  await waitFor(async () => (await app.windowCount()) === 2, 'the second window');
  const handles = await app.driver.getAllWindowHandles();
  for (const handle of handles) {
    await app.driver.switchTo().window(handle);
    await app.waitForReady();
  }

  await sandbox.handOver(dockside);
  for (const handle of handles) {
    await app.driver.switchTo().window(handle);
    // New saved the first window's sheet first, which marked it edited: it asks.
    const asked = await app.waitUntil(
      () => (document.querySelector('.confirm-backdrop') ? 'asked' : document.getElementById('jobTitle').value === 'Dockside'),
      'the document opens or the question shows',
    );
    if (asked === 'asked') await answerConfirm(app, true);
    await app.waitUntil(() => document.getElementById('jobTitle').value === 'Dockside', 'the document is open');
    assert.equal(await windowTitle(app), 'Dockside');
  }
  await app.quit();
});
