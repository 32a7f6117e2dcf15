// "Fill from date and location" in the running app: the light-times script
// loads from the app's own files, fills the day's four fields and the
// preview, and a location it cannot place makes it ask instead of filling.
import assert from 'node:assert/strict';
import { isDeepStrictEqual } from 'node:util';
import { appTest } from './support/harness.js';
import { MAPS_LINK, callSheetRecord } from './call-sheet-documents.js';
import { answerConfirm, confirmDialogText, expectToast, waitFor } from './editor-actions.js';

// Sydney Opera House, Monday 14 April 2025 (standard time, a week after summer time ended).
const SYDNEY_TIMES = ['05:52', '06:17', '17:34', '17:59'];
// Bondi Beach, the same day.
const BONDI_TIMES = ['05:51', '06:17', '17:33', '17:59'];

function seed(sandbox, location, typed = {}) {
  const sheet = callSheetRecord({ title: 'Harbour' });
  Object.assign(sheet.location.day1[0], location);
  Object.assign(sheet.days[0], { date: 'Mon 14 April 2025', ...typed });
  sandbox.seedStore({ callsheet_app_v1: JSON.stringify(sheet) });
}

const dayFieldValues = (app) =>
  app.run(() => [...document.querySelectorAll('#dayPanel .field-grid input')].slice(2, 6).map((input) => input.value));

// The preview's row for the first shoot day: date and the four light times.
const previewDayRow = (app) =>
  app.run(() => {
    const row = [...document.querySelectorAll('#paginated-preview table.pdf-info tr')].find((tr) => tr.cells[0]?.innerText.trim() === 'Shoot Day 1');
    return row ? [...row.cells].slice(1).map((cell) => cell.innerText.trim()) : null;
  });

const clickFill = (app) => app.run(() => document.querySelector('#dayPanel .btn-fill-light').click());

appTest('a dated day with a pinned location fills its four light times, shown in the preview', async (sandbox) => {
  seed(sandbox, { name: 'Opera House', mapsLink: MAPS_LINK });
  const app = await sandbox.launch();
  assert.equal(await app.run(() => Boolean(window.tessarynLightTimes)), false, 'the light-times script is not loaded at start-up');

  const said = await expectToast(app, () => clickFill(app), /^Light times for/);
  assert.equal(said, 'Light times for 14 Apr 2025 at Opera House (Australia/Sydney)');
  assert.deepEqual(await dayFieldValues(app), SYDNEY_TIMES);
  await waitFor(async () => isDeepStrictEqual(await previewDayRow(app), ['Mon 14 April 2025', ...SYDNEY_TIMES]), 'the preview to show the light times');
  await app.quit();
});

appTest('a location with no coordinates and no known town asks where it is, and typed times are replaced only when agreed', async (sandbox) => {
  seed(sandbox, { name: 'Studio 7', address: 'Unit 3, 45 Qwxz Rd', mapsLink: '' }, { firstLight: '5am' });
  const app = await sandbox.launch();

  await clickFill(app);
  await app.waitUntil(() => document.querySelector('.choice-backdrop .choice-text') !== null, 'the editor asks where the day is');
  assert.deepEqual(await dayFieldValues(app), ['5am', '', '', ''], 'nothing is filled while it asks');

  await app.run(() => {
    document.querySelector('.choice-backdrop .choice-text').value = 'Bondi Beach, Australia';
    document.querySelector('.choice-backdrop [data-answer="text"]').click();
  });
  await app.waitUntil(() => document.querySelector('.confirm-backdrop') !== null, 'the editor asks before replacing a typed time');
  assert.match(await confirmDialogText(app), /Day 1 First Light: 5am → 05:51/);
  await answerConfirm(app, false);
  assert.deepEqual(await dayFieldValues(app), ['5am', '', '', '']);

  await clickFill(app);
  await app.waitUntil(() => document.querySelector('.choice-backdrop .choice-text') !== null, 'the editor asks again');
  await app.run(() => {
    document.querySelector('.choice-backdrop .choice-text').value = 'Bondi Beach, Australia';
    document.querySelector('.choice-backdrop [data-answer="text"]').click();
  });
  const said = await expectToast(app, () => answerConfirm(app, true), /^Light times for/);
  assert.equal(said, 'Light times for 14 Apr 2025 at Bondi Beach, New South Wales (Australia/Sydney)');
  assert.deepEqual(await dayFieldValues(app), BONDI_TIMES);
  await app.quit();
});
