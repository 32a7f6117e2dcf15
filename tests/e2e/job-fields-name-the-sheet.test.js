// The job fields name the sheet: the product, else the title, else
// "Untitled", shown at once in the preview, the page title and the native
// window title, and stored with the sheet.
import assert from 'node:assert/strict';
import { appTest } from './support/harness.js';
import { activeSheet } from './support/store-file.js';
import { clearField, nativeWindowTitles, waitFor, windowTitle } from './editor-actions.js';

// The first info table of the sheet: label → value.
const productionRows = (app) =>
  app.run(() => {
    const table = document.querySelector('#paginated-preview .paginated-page table.pdf-info');
    return Object.fromEntries([...table.rows].map((row) => [row.cells[0].innerText.trim(), row.cells[1].innerText.trim()]));
  });

async function expectName(app, name) {
  const title = `${name} — Edited`;
  await waitFor(async () => (await windowTitle(app)) === title, `the window title to read "${title}"`);
  await waitFor(async () => nativeWindowTitles(app).includes(title), `the native window title to read "${title}"`);
}

appTest('the product, else the title, names the sheet everywhere, and clearing both leaves "Untitled"', async (sandbox) => {
  const app = await sandbox.launch();
  assert.equal(await windowTitle(app), 'Untitled');

  await app.typeInto('jobProduct', 'Orchard Cider');
  await expectName(app, 'Orchard Cider');
  assert.equal((await productionRows(app)).PRODUCT, 'ORCHARD CIDER');

  await app.typeInto('jobTitle', 'Harbour');
  await app.typeInto('jobDuration', '1 x 30s');
  await expectName(app, 'Orchard Cider');
  assert.equal((await productionRows(app))['TITLE & DURATION'], 'Harbour\n1 x 30s');

  await clearField(app, 'jobProduct');
  await expectName(app, 'Harbour');
  assert.equal((await productionRows(app)).PRODUCT, '');

  await clearField(app, 'jobTitle');
  await expectName(app, 'Untitled');
  assert.equal((await productionRows(app))['TITLE & DURATION'], '1 x 30s');
  await app.quit();

  const store = sandbox.readStore();
  const sheet = activeSheet(store);
  assert.equal(sheet.name, 'Untitled');
  assert.deepEqual(sheet.job, { number: '', title: '', product: '', duration: '1 x 30s' });
});
