// Which sheet a relaunch restores, with which document file, and which sheets
// stay registered, through the real host's store.
import assert from 'node:assert/strict';
import { readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { appTest } from './support/harness.js';
import { activeSheet, registeredSheets } from './support/store-file.js';
import { callSheetRecord, writeCallSheet } from './call-sheet-documents.js';
import { answerConfirm, answerPanels, expectToast, pickMenu, waitFor, windowTitle } from './editor-actions.js';
import { SAMPLE_COMPANY_NAME } from '../../editor/model/boot.js';

appTest('an opened, edited document comes back after a relaunch with its own path, and Save writes it', async (sandbox) => {
  const ferry = join(sandbox.root, 'Ferry.tessaryn');
  writeCallSheet(ferry, { title: 'Ferry at dawn', crewCount: 40 });
  const first = await sandbox.launch();
  await first.typeInto('jobTitle', 'Another sheet');
  await answerPanels(first, [ferry]);
  await expectToast(first, async () => {
    await pickMenu(first, 'open');
    await answerConfirm(first, true);
  }, /^Opened Ferry$/);
  await first.typeInto('jobTitle', ' (wet weather)');
  await first.quit();

  const second = await sandbox.launch();
  assert.equal(await second.fieldValue('jobTitle'), 'Ferry at dawn (wet weather)');
  assert.equal(await windowTitle(second), 'Ferry — Edited');
  await expectToast(second, () => pickMenu(second, 'save'), /^Saved Ferry$/);
  await second.quit();

  const saved = JSON.parse(readFileSync(ferry, 'utf8'));
  assert.equal(saved.job.title, 'Ferry at dawn (wet weather)');
  assert.equal(saved.crew.length, 40);
  assert.deepEqual(saved, activeSheet(sandbox.readStore()));
});

// As the version before wrote it: one file state for every window, here
// naming a document that is not the sheet a relaunch restores.
appTest('a store whose one file state names another sheet\'s document restores the sheet without that path', async (sandbox) => {
  const ferry = join(sandbox.root, 'Ferry.tessaryn');
  const ferryText = writeCallSheet(ferry, { title: 'Ferry at dawn', crewCount: 40 });
  const other = { ...callSheetRecord({ title: 'Harbour' }), id: 'cs_1718000000000_other' };
  sandbox.seedStore({
    marlowen_app_v1: JSON.stringify({ openSheets: [{ id: other.id, name: 'Harbour', lastModified: '' }], activeSheetId: other.id }),
    [`cs_${other.id}`]: JSON.stringify(other),
    callsheet_file_state_v1: JSON.stringify({ currentFilePath: ferry, documentName: 'Ferry', isDirty: true }),
  });
  const app = await sandbox.launch();
  assert.equal(await app.fieldValue('jobTitle'), 'Harbour');
  assert.equal(await windowTitle(app), 'Harbour');

  // Save has no file to write to: it asks where.
  const copy = join(sandbox.root, 'Harbour.tessaryn');
  await answerPanels(app, [copy]);
  await expectToast(app, () => pickMenu(app, 'save'), /^Saved as Harbour$/);
  await app.quit();
  assert.equal(readFileSync(ferry, 'utf8'), ferryText);
  assert.equal(JSON.parse(readFileSync(copy, 'utf8')).id, other.id);
  assert.ok(statSync(ferry).size > 5000);
});

appTest('the old sample sheet discarded at start-up stays out of the registry; every other sheet stays in', async (sandbox) => {
  const sample = { ...callSheetRecord({ title: 'Sample' }), id: 'cs_1600000000000_sampl' };
  sample.brand.companyName = SAMPLE_COMPANY_NAME;
  const kept = { ...callSheetRecord({ title: 'Kept' }), id: 'cs_1600000000000_kept1' };
  sandbox.seedStore({
    marlowen_app_v1: JSON.stringify({
      openSheets: [sample, kept].map(({ id, name }) => ({ id, name, lastModified: '2024-01-01T00:00:00.000Z' })),
      activeSheetId: sample.id,
      brandProfile: sample.brand,
    }),
    [`cs_${sample.id}`]: JSON.stringify(sample),
    [`cs_${kept.id}`]: JSON.stringify(kept),
  });

  const first = await sandbox.launch();
  await first.typeInto('jobTitle', 'Fresh');
  await first.quit();
  const second = await sandbox.launch();
  assert.equal(await second.fieldValue('jobTitle'), 'Fresh');
  await second.run(() => window.__tessarynHost.dispatch('menu', '"new"'));
  await waitFor(async () => (await second.windowCount()) === 2, 'the new window');
  for (const handle of await second.driver.getAllWindowHandles()) {
    await second.driver.switchTo().window(handle);
    await second.waitForReady();
  }
  await second.quit();

  const store = sandbox.readStore();
  const ids = registeredSheets(store).map((entry) => entry.id);
  const fresh = activeSheet(store).id;
  assert.equal(store.get(`cs_${sample.id}`), undefined);
  assert.ok(!ids.includes(sample.id), JSON.stringify(ids));
  assert.ok(ids.includes(kept.id) && ids.includes(fresh), JSON.stringify(ids));
  assert.equal(ids.length, 3, 'the new window\'s sheet is registered too');
  assert.equal(JSON.parse(store.get('marlowen_app_v1')).openSheets, undefined);
});
