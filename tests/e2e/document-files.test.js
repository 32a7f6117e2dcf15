// Saving, opening and renaming call sheet documents in the running app,
// against real files on disk.
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { appTest } from './support/harness.js';
import { activeSheet, activeSheetId, registeredSheets } from './support/store-file.js';
import { callSheetRecord, writeCallSheet } from './call-sheet-documents.js';
import { answerConfirm, answerPanels, confirmDialogText, editorDrawn, expectToast, pickMenu, windowTitle } from './editor-actions.js';

const OPEN_QUESTION = 'Open another call sheet?\n\nUnsaved changes in the current one will be lost.';

function recentRows(app) {
  return app.run(() => [...document.querySelectorAll('#recentList .recent-row')].map((row) => ({
    name: row.querySelector('.recent-name').textContent,
    path: row.querySelector('.recent-path').textContent,
  })));
}

const recentPickerShown = (app) =>
  app.waitUntil(() => document.querySelector('#recentList .recent-row') !== null, 'the recent-files picker shows');

function storedSheet(sandbox) {
  return activeSheet(sandbox.readStore());
}

appTest('Save As and Save write exactly the document the window edits', async (sandbox) => {
  const path = join(sandbox.root, 'jobs', 'Harbour.tessaryn');
  mkdirSync(join(sandbox.root, 'jobs'));
  const app = await sandbox.launch();
  await app.typeInto('jobTitle', 'Harbour night shoot');
  assert.equal(await windowTitle(app), 'Harbour night shoot — Edited');

  await answerPanels(app, [path]);
  await expectToast(app, () => pickMenu(app, 'save_as'), /^Saved as Harbour$/);
  assert.equal(await windowTitle(app), 'Harbour');
  const savedAs = readFileSync(path, 'utf8');

  await app.typeInto('jobTitle', ' (wet weather)');
  assert.equal(await windowTitle(app), 'Harbour — Edited');
  // No panel answer is queued: Save must not ask for a place again.
  await expectToast(app, () => pickMenu(app, 'save'), /^Saved Harbour$/);
  assert.equal(await windowTitle(app), 'Harbour');
  const saved = readFileSync(path, 'utf8');
  await app.quit();

  const record = storedSheet(sandbox);
  assert.equal(record.job.title, 'Harbour night shoot (wet weather)');
  assert.equal(saved, JSON.stringify(record, null, 2));
  assert.equal(JSON.parse(savedAs).job.title, 'Harbour night shoot');
});

appTest('a failed write says so and leaves the document edited and unsaved', async (sandbox) => {
  const app = await sandbox.launch();
  await app.typeInto('jobTitle', 'Nowhere');
  await answerPanels(app, [join(sandbox.root, 'missing-folder', 'Nowhere.tessaryn')]);
  await expectToast(app, () => pickMenu(app, 'save_as'), /^Save As failed — see console$/);
  assert.equal(await windowTitle(app), 'Nowhere — Edited');
  // Still without a file, so Save asks where again; this time it is cancelled.
  await answerPanels(app, [null]);
  await pickMenu(app, 'save');
  await app.waitUntil(() => document.title === 'Nowhere — Edited', 'the title stays edited');
  await app.quit();
  const store = sandbox.readStore();
  const [entry] = registeredSheets(store).filter((sheet) => sheet.id === activeSheetId(store));
  assert.deepEqual(entry.file, { currentFilePath: null, documentName: 'Untitled', isDirty: true });
});

appTest('Open loads a document, and asks first when the current one is edited', async (sandbox) => {
  const first = join(sandbox.root, 'Ferry.tessaryn');
  const second = join(sandbox.root, 'Lighthouse.marlowen');
  writeCallSheet(first, { title: 'Ferry at dawn' });
  writeCallSheet(second, { title: 'Lighthouse stills' });
  const app = await sandbox.launch();

  await answerPanels(app, [first]);
  await expectToast(app, () => pickMenu(app, 'open'), /^Opened Ferry$/);
  assert.equal(await app.fieldValue('jobTitle'), 'Ferry at dawn');
  assert.equal(await windowTitle(app), 'Ferry');

  await app.typeInto('jobTitle', '!');
  await answerPanels(app, [second]);
  await pickMenu(app, 'open');
  await app.waitUntil(() => document.querySelector('.confirm-backdrop') !== null, 'the unsaved-changes question shows');
  assert.equal(await confirmDialogText(app), OPEN_QUESTION);
  await answerConfirm(app, false);
  assert.equal(await app.fieldValue('jobTitle'), 'Ferry at dawn!');
  assert.equal(await windowTitle(app), 'Ferry — Edited');

  await answerPanels(app, [second]);
  await expectToast(app, async () => {
    await pickMenu(app, 'open');
    await answerConfirm(app, true);
  }, /^Opened Lighthouse$/);
  assert.equal(await app.fieldValue('jobTitle'), 'Lighthouse stills');
  assert.equal(await windowTitle(app), 'Lighthouse');
  await app.quit();
});

// The crew names in the grid.
function crewNames(app) {
  return app.run(() => [...document.querySelectorAll('#crewBody tr[data-row-index]')].map((row) =>
    [...row.querySelectorAll('input')].map((input) => input.value).find((value) => value.startsWith('Crew Member'))));
}

appTest('an opened document\'s tables below the first screen never show the last document\'s rows', async (sandbox) => {
  const first = join(sandbox.root, 'Ferry.tessaryn');
  const second = join(sandbox.root, 'Lighthouse.tessaryn');
  writeCallSheet(first, { title: 'Ferry at dawn', crewCount: 3 });
  writeCallSheet(second, { title: 'Lighthouse stills', crewCount: 1 });
  const app = await sandbox.launch();
  await answerPanels(app, [first]);
  await expectToast(app, () => pickMenu(app, 'open'), /^Opened Ferry$/);
  await editorDrawn(app);
  assert.deepEqual(await crewNames(app), ['Crew Member 1', 'Crew Member 2', 'Crew Member 3']);

  // What the crew grid holds as the next document is reported opened.
  await app.run(() => {
    const toast = document.getElementById('toast');
    new MutationObserver(() => {
      if (!toast.textContent.startsWith('Opened Lighthouse')) return;
      const crew = document.getElementById('crewBody');
      window.crewWhenOpened ??= { rows: crew.querySelectorAll('tr[data-row-index]').length, busy: crew.getAttribute('aria-busy') };
    }).observe(toast, { childList: true, characterData: true, subtree: true });
  });
  await answerPanels(app, [second]);
  await expectToast(app, () => pickMenu(app, 'open'), /^Opened Lighthouse$/);
  await editorDrawn(app);
  // Below the first screen, the grid is drawn after the preview: emptied at once, not left with the last crew.
  assert.deepEqual(await app.run(() => window.crewWhenOpened), { rows: 0, busy: 'true' });
  assert.deepEqual(await crewNames(app), ['Crew Member 1']);
  await app.quit();
});

appTest('Open Recent lists opened files newest first and forgets a file that is gone', async (sandbox) => {
  const paths = ['Alpha', 'Bravo', 'Charlie'].map((name) => join(sandbox.root, `${name}.tessaryn`));
  for (const path of paths) writeCallSheet(path, { title: `Job ${path}` });
  const app = await sandbox.launch();
  await expectToast(app, () => pickMenu(app, 'open_recent'), /^No recent files yet$/);
  for (const path of paths) {
    await answerPanels(app, [path]);
    await expectToast(app, () => pickMenu(app, 'open'), /^Opened /);
  }

  await pickMenu(app, 'open_recent');
  await recentPickerShown(app);
  assert.deepEqual(await recentRows(app), [
    { name: 'Charlie', path: paths[2] },
    { name: 'Bravo', path: paths[1] },
    { name: 'Alpha', path: paths[0] },
  ]);
  await expectToast(app, () => app.run(() => document.querySelectorAll('#recentList .recent-row')[2].click()), /^Opened Alpha$/);
  assert.equal(await app.fieldValue('jobTitle'), `Job ${paths[0]}`);

  rmSync(paths[1]);
  await pickMenu(app, 'open_recent');
  await recentPickerShown(app);
  assert.deepEqual((await recentRows(app)).map((r) => r.name), ['Alpha', 'Charlie', 'Bravo']);
  await expectToast(
    app,
    () => app.run(() => document.querySelectorAll('#recentList .recent-row')[2].click()),
    /^Could not open that file \(it may have been moved or deleted\)\.$/,
  );
  await pickMenu(app, 'open_recent');
  await recentPickerShown(app);
  assert.deepEqual((await recentRows(app)).map((r) => r.name), ['Alpha', 'Charlie']);

  await expectToast(app, () => app.run(() => document.querySelector('[data-recent="clear"]').click()), /^Cleared recent files$/);
  assert.equal(await app.run(() => document.getElementById('recentPicker').hidden), true);
  await expectToast(app, () => pickMenu(app, 'open_recent'), /^No recent files yet$/);
  await app.quit();
});

async function openChipPopover(app) {
  await app.run(() => document.getElementById('docTitle').click());
  await app.waitUntil(() => document.activeElement?.id === 'docTitlePopName', 'the name field has focus');
  return app.run(() => ({
    name: document.getElementById('docTitlePopName').value,
    where: document.getElementById('docTitlePopWhere').textContent,
    commit: document.getElementById('docTitlePopCommit').textContent,
  }));
}

function commitChipName(app, name) {
  return app.run((typed) => {
    const field = document.getElementById('docTitlePopName');
    field.value = typed;
    field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true }));
  }, name);
}

const popoverShown = (app) => app.run(() => document.getElementById('docTitlePop').classList.contains('show'));

appTest('renaming through the title chip moves the file; a taken name is refused', async (sandbox) => {
  const folder = join(sandbox.root, 'jobs');
  const shoot = join(folder, 'Shoot.tessaryn');
  const taken = join(folder, 'Taken.tessaryn');
  writeCallSheet(shoot, { title: 'Shoot' });
  const takenText = writeCallSheet(taken, { title: 'Someone else' });
  const app = await sandbox.launch();
  await answerPanels(app, [shoot]);
  await expectToast(app, () => pickMenu(app, 'open'), /^Opened Shoot$/);

  assert.deepEqual(await openChipPopover(app), { name: 'Shoot', where: folder, commit: 'Rename' });
  await expectToast(app, () => commitChipName(app, 'Taken'), /^Rename failed: A file already exists at .*Taken\.tessaryn — pick a different name\.$/);
  assert.equal(await popoverShown(app), true);
  assert.equal(readFileSync(taken, 'utf8'), takenText);

  await expectToast(app, () => commitChipName(app, 'Wrap.TESSARYN'), /^Renamed to Wrap$/);
  assert.equal(await popoverShown(app), false);
  assert.equal(existsSync(shoot), false);
  assert.equal(JSON.parse(readFileSync(join(folder, 'Wrap.tessaryn'), 'utf8')).job.title, 'Shoot');
  // The sheet's name changed, the file's content did not: still edited.
  assert.equal(await windowTitle(app), 'Wrap — Edited');

  await pickMenu(app, 'open_recent');
  await recentPickerShown(app);
  assert.deepEqual((await recentRows(app)).map((r) => r.path), [join(folder, 'Wrap.tessaryn')]);
  await app.quit();
});

appTest('the chip on a sheet never saved names it and then saves it where the producer picks', async (sandbox) => {
  const path = join(sandbox.root, 'Casting day.tessaryn');
  const app = await sandbox.launch();
  assert.deepEqual(await openChipPopover(app), {
    name: 'Untitled',
    where: 'Not yet saved — clicking Save chooses a location',
    commit: 'Save…',
  });
  await expectToast(app, () => commitChipName(app, ''), /^Name can't be empty$/);
  assert.equal(await popoverShown(app), true);
  await app.run(() => document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true })));
  assert.equal(await popoverShown(app), false);

  await openChipPopover(app);
  await answerPanels(app, [path]);
  await expectToast(app, () => commitChipName(app, 'Casting day'), /^Saved as Casting day$/);
  assert.equal(await windowTitle(app), 'Casting day');
  assert.equal(JSON.parse(readFileSync(path, 'utf8')).name, 'Casting day');
  await app.quit();
});

appTest('File → Rename… and Duplicate write a new file and leave the old one on disk', async (sandbox) => {
  const original = join(sandbox.root, 'Shoot.tessaryn');
  const renamed = join(sandbox.root, 'Wrap.tessaryn');
  const copy = join(sandbox.root, 'Wrap copy.tessaryn');
  const originalText = writeCallSheet(original, { title: 'Shoot' });
  const app = await sandbox.launch();
  await expectToast(app, () => pickMenu(app, 'rename'), /^Save the call sheet first$/);
  await answerPanels(app, [original]);
  await expectToast(app, () => pickMenu(app, 'open'), /^Opened Shoot$/);

  await answerPanels(app, [renamed]);
  await expectToast(app, () => pickMenu(app, 'rename'), /^Renamed to Wrap — old file left on disk$/);
  assert.equal(readFileSync(original, 'utf8'), originalText);
  assert.equal(JSON.parse(readFileSync(renamed, 'utf8')).job.title, 'Shoot');
  assert.equal(await windowTitle(app), 'Wrap');

  await app.typeInto('jobTitle', ' two');
  await answerPanels(app, [copy]);
  await expectToast(app, () => pickMenu(app, 'duplicate'), /^Duplicated to Wrap copy$/);
  assert.equal(JSON.parse(readFileSync(copy, 'utf8')).job.title, 'Shoot two');
  assert.equal(JSON.parse(readFileSync(renamed, 'utf8')).job.title, 'Shoot');
  assert.equal(await windowTitle(app), 'Wrap copy');

  await pickMenu(app, 'open_recent');
  await recentPickerShown(app);
  assert.deepEqual((await recentRows(app)).map((r) => r.path), [copy, renamed]);
  await app.quit();
});

appTest('a document of the wrong shape is refused and the window keeps its own', async (sandbox) => {
  const ferry = join(sandbox.root, 'Ferry.tessaryn');
  const broken = join(sandbox.root, 'Broken.tessaryn');
  writeCallSheet(ferry, { title: 'Ferry at dawn', crewCount: 1 });
  const wrongTypes = { ...callSheetRecord({ title: 'Broken' }), crew: { ana: { name: 'Ana' } }, days: 'Monday' };
  writeFileSync(broken, JSON.stringify(wrongTypes, null, 2));
  const app = await sandbox.launch();
  await answerPanels(app, [ferry]);
  await expectToast(app, () => pickMenu(app, 'open'), /^Opened Ferry$/);

  await answerPanels(app, [broken]);
  await expectToast(app, () => pickMenu(app, 'open'), /^Could not open file — see console$/);
  assert.equal(await app.fieldValue('jobTitle'), 'Ferry at dawn');
  assert.equal(await app.fieldValue('crew-name-0'), 'Crew Member 1');
  assert.equal(await windowTitle(app), 'Ferry');

  // Save still means the file this window opened, with this window's record.
  await expectToast(app, () => pickMenu(app, 'save'), /^Saved Ferry$/);
  const saved = JSON.parse(readFileSync(ferry, 'utf8'));
  assert.equal(saved.job.title, 'Ferry at dawn');
  assert.equal(saved.crew[0].name, 'Crew Member 1');

  await pickMenu(app, 'open_recent');
  await recentPickerShown(app);
  assert.deepEqual((await recentRows(app)).map((r) => r.path), [ferry]);
  await app.quit();
});

// Each grid row's days as [switched on, call].
function gridCalls(app, bodyId) {
  return app.run((id) => [...document.querySelectorAll(`#${id} tr[data-row-index]`)].map((row) =>
    [...row.querySelectorAll('.day-cell')].map((cell) => [
      cell.querySelector('.day-switch').classList.contains('on'),
      cell.querySelector('.cell-call').value,
    ])), bodyId);
}

appTest('an old document shows every crew and cast call, and keeps them through Save and reopening', async (sandbox) => {
  const path = join(sandbox.root, 'Old job.marlowen');
  const old = callSheetRecord({ title: 'Old job' });
  old.days = [1, 2].map((id) => ({ id, label: `Day ${id}`, date: '', calltimes: [] }));
  old.crew = [{ role: 'Gaffer', name: 'Ana', agt: '', mobile: '', email: '', req: [1], calltime: '0630' }];
  old.cast = [
    { role: 'Mum', name: 'Bea', mobile: '', call_1: '0815' },
    { role: 'Kid', name: 'Cy', mobile: '', call_2: '1000' },
  ];
  writeFileSync(path, JSON.stringify(old, null, 2));
  const crewCalls = [[[true, '0630'], [true, '0630']]];
  const castCalls = [[[true, '0815'], [false, '']], [[false, ''], [true, '1000']]];
  const app = await sandbox.launch();

  await answerPanels(app, [path]);
  await expectToast(app, () => pickMenu(app, 'open'), /^Opened Old job$/);
  await editorDrawn(app);
  assert.deepEqual(await gridCalls(app, 'crewBody'), crewCalls);
  assert.deepEqual(await gridCalls(app, 'castBody'), castCalls);

  await expectToast(app, () => pickMenu(app, 'save'), /^Saved Old job$/);
  const saved = JSON.parse(readFileSync(path, 'utf8'));
  assert.deepEqual(saved.crew[0].days, { 1: { required: true, calltime: '0630' }, 2: { required: true, calltime: '0630' } });
  assert.deepEqual(saved.cast.map((row) => row.days), [
    { 1: { required: true, calltime: '0815' }, 2: { required: false, calltime: '' } },
    { 1: { required: false, calltime: '' }, 2: { required: true, calltime: '1000' } },
  ]);

  await answerPanels(app, [path]);
  await expectToast(app, () => pickMenu(app, 'open'), /^Opened Old job$/);
  await editorDrawn(app);
  assert.deepEqual(await gridCalls(app, 'crewBody'), crewCalls);
  assert.deepEqual(await gridCalls(app, 'castBody'), castCalls);
  await app.quit();
});
