// Keystrokes in the crew and cast grids of the running app reach the pages
// row by row: after them, and after an undo in a cell, the pages read as the
// same sheet composed afresh at the next launch.
import assert from 'node:assert/strict';
import { appTest } from './support/harness.js';
import { bigSheet } from '../engine/big-sheet.js';

const pagesText = (app) => app.run(() => [...document.querySelectorAll('#paginated-preview .paginated-page')].map((page) => page.innerText));

// The whole role replaced at once, as a paste over a selection does.
const replaceRole = (app, row, role) =>
  app.run((i, text) => {
    const field = document.querySelector(`#crewBody tr[data-row-index="${i}"] [data-focus-key="role"]`);
    field.focus();
    field.select();
    document.execCommand('insertText', false, text);
  }, row, role);

const undoIn = (app, id) =>
  app.run((fieldId) => {
    document.getElementById(fieldId).focus();
    document.execCommand('undo');
  }, id);

appTest('typed crew and cast cells, a new department lead and an undo give the pages a fresh launch gives', async (sandbox) => {
  const sheet = bigSheet();
  sheet.crew = sheet.crew.slice(0, 30);
  sandbox.seedStore({ callsheet_app_v1: JSON.stringify(sheet) });
  const app = await sandbox.launch();

  await app.typeInto('crew-name-1', ' Jr'); // the DOP: the camera department's lead
  await replaceRole(app, 9, 'Hair & Make Up'); // a runner joins the make-up leads
  await app.typeInto('crew-name-9', 'y');
  await app.typeInto('cast-name-3', 'x');
  await undoIn(app, 'cast-name-3');
  assert.equal(await app.fieldValue('cast-name-3'), 'Cast Member 4');
  await app.waitUntil(() => {
    const preview = document.getElementById('paginated-preview');
    return !preview.hasAttribute('aria-busy') && preview.innerText.includes('Crew Member 10y');
  }, 'the pages show the typed name');
  const typed = await pagesText(app);
  await app.quit();

  const sheetText = typed.join('\n');
  assert.ok((sheetText.match(/Crew Member 2 Jr/g) ?? []).length >= 2, 'the DOP\'s name in the crew table and as camera lead');
  assert.ok((sheetText.match(/Crew Member 10y/g) ?? []).length >= 2, 'the new make-up lead in the crew table and under Hair & Make Up');
  assert.ok(!sheetText.includes('Cast Member 4x'), 'the undone keystroke is gone from the pages');

  const relaunched = await sandbox.launch();
  assert.deepEqual(typed, await pagesText(relaunched));
  await relaunched.quit();
});
