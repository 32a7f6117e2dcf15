// The preview's zoom in the running app: at the default split the whole width
// of a page shows; the zoom keys change the scale the pages show at and
// never the pages the paginator makes.
import assert from 'node:assert/strict';
import { appTest } from './support/harness.js';
import { pressKeysIn, waitFor, windowTitle } from './editor-actions.js';
import { bigSheet } from '../engine/big-sheet.js';

const A4_WIDTH_PX = (210 * 96) / 25.4;

// Every page with its sections and, block by block, its class, the rows of a
// table piece and its 1:1 height.
const pagination = (app) =>
  app.run(() =>
    [...document.querySelectorAll('#paginated-preview .paginated-page')].map((page) => ({
      sections: page.dataset.firstSection ?? '',
      blocks: [...page.children].map((block) => [block.className, block.tBodies?.[0]?.rows.length ?? 0, block.offsetHeight]),
    })),
  );

// How the first page sits in the preview pane.
const firstPageShown = (app) =>
  app.run((a4) => {
    const pane = document.getElementById('preview');
    const paneBox = pane.getBoundingClientRect();
    const box = document.querySelector('#paginated-preview .paginated-page').getBoundingClientRect();
    return {
      scale: Math.round((box.width / a4) * 1000) / 1000,
      inside: box.left >= paneBox.left && box.right <= paneBox.left + pane.clientWidth,
      sideways: pane.scrollWidth > pane.clientWidth,
    };
  }, A4_WIDTH_PX);

async function pressZoomKeys(app, keys, scale) {
  await app.run(() => document.getElementById('preview').focus());
  await pressKeysIn(await windowTitle(app), keys);
  await waitFor(async () => (await firstPageShown(app)).scale === scale, `the pages to show at ${scale} after ${keys.join(' ')}`);
}

const addCrewRow = (app) => app.run(() => document.getElementById('addCrewButton').click());
const removeLastCrewRow = (app) => app.run(() => [...document.querySelectorAll('#crewBody .row-delete')].at(-1).click());

appTest('the page fits the preview\'s width at first, and zooming by keys changes the scale but not the pages', async (sandbox) => {
  const sheet = bigSheet();
  sheet.id = 'cs_1718000000000_zoom1';
  sandbox.seedStore({ callsheet_app_v1: JSON.stringify(sheet) });
  const app = await sandbox.launch();

  const first = await firstPageShown(app);
  assert.deepEqual({ ...first, scale: first.scale < 1 }, { scale: true, inside: true, sideways: false }, JSON.stringify(first));
  const atFirst = await pagination(app);
  assert.ok(atFirst.length >= 10, `${atFirst.length} pages`);

  // Each pass measures what changed where it is shown: a row added or taken
  // away is measured at the scale of the moment.
  await pressZoomKeys(app, ['ctrl+0'], 1);
  await pressZoomKeys(app, ['ctrl+plus', 'ctrl+plus'], 1.25);
  await addCrewRow(app);
  const grownZoomedIn = await pagination(app);
  await pressZoomKeys(app, ['ctrl+minus', 'ctrl+minus', 'ctrl+minus', 'ctrl+minus'], 0.8);
  await removeLastCrewRow(app);
  assert.deepEqual(await pagination(app), atFirst, 'the same pages at 80 % as at the fitted width');
  await pressZoomKeys(app, ['ctrl+0'], 1);
  await addCrewRow(app);
  assert.deepEqual(await pagination(app), grownZoomedIn, 'the same pages at 100 % as at 125 %');
  assert.deepEqual(await firstPageShown(app), { scale: 1, inside: false, sideways: true }, 'at 100 % the page is wider than the pane');
  await app.quit();
});
