// Crew rows reorder by dragging their handle with the real mouse: the
// table, the preview and the stored record all take the new order.
import assert from 'node:assert/strict';
import { isDeepStrictEqual } from 'node:util';
import { appTest } from './support/harness.js';
import { activeSheet } from './support/store-file.js';
import { pointIn, realMouse, waitFor, windowTitle } from './editor-actions.js';

const NAMES = ['Ada Brook', 'Ben Carr', 'Cleo Dunn'];

const tableOrder = (app) => app.run(() => [...document.querySelectorAll('#crewBody tr[data-row-index] .cell-name input, #crewBody tr[data-row-index] input.cell-name')].map((input) => input.value));
const previewOrder = (app) =>
  app.run(() => [...document.querySelectorAll('#paginated-preview table.pdf-crew tbody tr')].map((row) => row.cells[1]?.innerText.trim()));
const handle = (n) => `#crewBody tr[data-row-index="${n}"] .row-handle`;
const row = (n) => `#crewBody tr[data-row-index="${n}"]`;

async function expectOrder(app, names, what) {
  assert.deepEqual(await tableOrder(app), names, `the crew table ${what}`);
  await waitFor(async () => isDeepStrictEqual(await previewOrder(app), names), `the preview to list ${names.join(', ')}`)
    .catch(async (err) => assert.fail(`${err.message}: the preview lists ${(await previewOrder(app)).join(', ')}`));
}

// The one row showing where the dragged row would land.
async function dropLineOn(app, index, line) {
  const marked = () =>
    app.run(() => [...document.querySelectorAll('#crewBody tr.drop-before, #crewBody tr.drop-after')].map((r) => `${r.dataset.rowIndex} ${r.className}`));
  await waitFor(async () => (await marked()).length > 0, 'a drop line').catch(() => {});
  assert.deepEqual(await marked(), [`${index} ${line}`]);
}

// Releases the button and waits until the page has seen it: the drag's
// marks go whatever the drop does.
async function drop(app, mouse) {
  await app.waitUntil(() => document.querySelector('#crewBody tr.row-dragging'), 'the row drag to start');
  mouse.up();
  await app.waitUntil(() => !document.querySelector('.row-drag-ghost, .row-dragging, .drop-before, .drop-after'), 'the drag marks to go');
}

async function addNamedCrew(app) {
  for (const [i, name] of NAMES.entries()) {
    await app.run(() => document.getElementById('addCrewButton').click());
    await app.typeInto(`crew-name-${i}`, name);
  }
  await expectOrder(app, NAMES, 'after adding');
  await pointIn(app, '#crewBody', { reveal: true });
}

// The app with three named crew rows, and the real mouse over its window.
async function launchWithNamedCrew(sandbox) {
  const app = await sandbox.launch();
  await addNamedCrew(app);
  return { app, mouse: await realMouse(app, await windowTitle(app)) };
}

appTest('dragging a crew row by its handle onto the lower half of a later row moves it below that row', async (sandbox) => {
  const { app, mouse } = await launchWithNamedCrew(sandbox);

  mouse.pressAndMove(await pointIn(app, handle(0)), await pointIn(app, row(2), { y: 0.75 }));
  await dropLineOn(app, '2', 'drop-after');
  const during = await app.run(() => ({
    ghost: document.querySelector('.row-drag-ghost')?.textContent,
    dragging: [...document.querySelectorAll('#crewBody tr.row-dragging')].map((r) => r.dataset.rowIndex),
  }));
  await drop(app, mouse);
  assert.deepEqual(during, { ghost: 'Ada Brook', dragging: ['0'] });
  await expectOrder(app, ['Ben Carr', 'Cleo Dunn', 'Ada Brook'], 'after the drag');
  await app.quit();

  const store = sandbox.readStore();
  const stored = activeSheet(store).crew.map((person) => person.name);
  assert.deepEqual(stored, ['Ben Carr', 'Cleo Dunn', 'Ada Brook']);
});

appTest('a row dropped on the upper half of the next row, or outside the table, stays; on its lower half it moves down one', async (sandbox) => {
  const { app, mouse } = await launchWithNamedCrew(sandbox);

  mouse.pressAndMove(await pointIn(app, handle(0)), await pointIn(app, row(1), { y: 0.25 }));
  await dropLineOn(app, '1', 'drop-before');
  await drop(app, mouse);
  await expectOrder(app, NAMES, 'after a drop on the upper half of the next row');

  mouse.pressAndMove(await pointIn(app, handle(0)), await pointIn(app, '#preview'));
  await drop(app, mouse);
  await expectOrder(app, NAMES, 'after a drop outside the table');

  mouse.pressAndMove(await pointIn(app, handle(0)), await pointIn(app, row(1), { y: 0.75 }));
  await drop(app, mouse);
  await expectOrder(app, ['Ben Carr', 'Ada Brook', 'Cleo Dunn'], 'after a drop on the lower half of the next row');
  await app.quit();
});
