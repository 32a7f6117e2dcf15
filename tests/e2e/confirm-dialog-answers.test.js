// The confirmation dialog answered the ways a person answers it: real keys
// and real clicks, here on the question that removing a shoot day asks.
import assert from 'node:assert/strict';
import { appTest } from './support/harness.js';
import { activeSheet } from './support/store-file.js';
import { confirmDialogText, pointIn, pressKeysIn, realMouse, windowTitle } from './editor-actions.js';

const dayLabels = (app) => app.run(() => [...document.querySelectorAll('#dayTabs .day-tab[data-day-id]')].map((tab) => tab.textContent.trim()));
const previewDays = (app) =>
  app.run(() => [...document.querySelectorAll('#paginated-preview td')].map((cell) => cell.innerText.trim()).filter((text) => /^Shoot Day \d+$/.test(text)));
const dialogShown = (app) => app.run(() => document.querySelectorAll('.confirm-backdrop').length);

async function askToRemoveDay(app, mouse) {
  mouse.click(...(await pointIn(app, '#dayPanel .btn-ghost-danger', { reveal: true })));
  await app.waitUntil(() => document.activeElement?.matches('.confirm-backdrop [data-answer="yes"]'), 'the dialog to show with its confirm button focused');
}

async function expectClosed(app) {
  await app.waitUntil(() => !document.querySelector('.confirm-backdrop'), 'the dialog to close');
}

appTest('removing a day asks first: Escape and a click beside the dialog keep the day, Enter removes it', async (sandbox) => {
  const app = await sandbox.launch();
  const title = await windowTitle(app);
  const mouse = await realMouse(app, title);
  mouse.click(...(await pointIn(app, '#dayTabs .day-tab.add', { reveal: true })));
  await app.waitUntil(() => document.querySelectorAll('#dayTabs .day-tab[data-day-id]').length === 2, 'a second day');
  const keysTo = await windowTitle(app);
  assert.deepEqual(await previewDays(app), ['Shoot Day 1', 'Shoot Day 2']);

  await askToRemoveDay(app, mouse);
  assert.equal(await dialogShown(app), 1);
  assert.deepEqual(
    await app.run(() => {
      const dialog = document.querySelector('.confirm-backdrop');
      const button = (answer) => dialog.querySelector(`[data-answer="${answer}"]`);
      return {
        title: dialog.querySelector('.modal-title').textContent,
        confirm: [button('yes').textContent, button('yes').classList.contains('btn-danger')],
        cancel: button('no').textContent,
      };
    }),
    { title: 'Remove day', confirm: ['Remove day', true], cancel: 'Cancel' },
  );
  assert.equal(
    await confirmDialogText(app),
    'Remove Day 2 from the shoot?\n\nThis removes its calltimes, location and any cast call times for that day.',
  );

  // A click on the dialog itself is no answer. The page's own listener,
  // reached after the dialog's, tells when the click has been handled.
  await app.run(() => document.addEventListener('click', () => (window.__clickSeen = true), { once: true }));
  mouse.click(...(await pointIn(app, '.confirm-backdrop .modal-body')));
  await app.waitUntil(() => window.__clickSeen, 'the click on the dialog to be handled');
  assert.equal(await dialogShown(app), 1);
  await pressKeysIn(keysTo, ['Escape']);
  await expectClosed(app);
  assert.deepEqual(await dayLabels(app), ['Day 1', 'Day 2']);

  await askToRemoveDay(app, mouse);
  const beside = await app.run(() => {
    const box = document.querySelector('.confirm-backdrop').getBoundingClientRect();
    const point = [box.left + 12, box.bottom - 12];
    return document.elementFromPoint(...point)?.classList.contains('confirm-backdrop') ? point : null;
  });
  assert.ok(beside, 'the dimmed backdrop shows beside the dialog');
  mouse.click(...beside);
  await expectClosed(app);
  assert.deepEqual(await dayLabels(app), ['Day 1', 'Day 2']);
  assert.deepEqual(await previewDays(app), ['Shoot Day 1', 'Shoot Day 2']);

  await askToRemoveDay(app, mouse);
  await pressKeysIn(keysTo, ['Return']);
  await expectClosed(app);
  assert.deepEqual(await dayLabels(app), ['Day 1']);
  await app.waitUntil(() => ![...document.querySelectorAll('#paginated-preview td')].some((cell) => cell.innerText.trim() === 'Shoot Day 2'), 'day 2 to leave the preview');
  assert.deepEqual(await previewDays(app), ['Shoot Day 1']);
  await app.quit();

  const store = sandbox.readStore();
  assert.deepEqual(activeSheet(store).days.map((day) => day.label), ['Day 1']);
});
