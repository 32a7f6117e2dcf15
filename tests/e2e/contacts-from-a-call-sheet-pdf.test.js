// People read out of an old call sheet PDF in the real app: PDF.js with its
// worker under the page's policy, the review, and the Library after confirm.
import assert from 'node:assert/strict';
import { copyFileSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { By } from 'selenium-webdriver';
import { appTest } from './support/harness.js';
import { callSheetRecord } from './call-sheet-documents.js';
import { expectToast } from './editor-actions.js';
import { blankContact } from '../../editor/model/library/contacts.js';

const FIXTURE = new URL('../editor/library/fixtures/two-tables-side-by-side.pdf', import.meta.url);

function sheetKnowingDee() {
  const sheet = callSheetRecord({ title: 'Own job' });
  sheet.contactsDB = [Object.assign(blankContact(), { name: 'Dee Foxworth', phone: '0400000003' })];
  return sheet;
}

const storedContacts = (sandbox) =>
  [...sandbox.readStore()].filter(([key]) => key.startsWith('callsheet_contact_v1_')).map(([, value]) => JSON.parse(value));

async function openLibrary(app) {
  await app.run(() => document.querySelector('.view-tab[data-view="library"]').click());
  await app.waitUntil(() => document.getElementById('pdfImportBanner').checkVisibility(), 'the import banner shows');
}

const review = (app) =>
  app.run(() => ({
    subtitle: document.getElementById('pdfImportSubtitle').textContent,
    rows: [...document.querySelectorAll('#pdfImportRows tr')].map((row) => ({
      name: row.cells[2].textContent,
      status: row.cells[5].textContent,
      tickable: !row.querySelector('input').disabled,
    })),
    confirm: document.getElementById('pdfImportConfirm').textContent,
  }));

appTest('the banner reads a call sheet PDF, and the people ticked in the review join the Library', async (sandbox) => {
  sandbox.seedStore({ callsheet_app_v1: JSON.stringify(sheetKnowingDee()) });
  const pdf = join(sandbox.root, 'Night Ferry_v3.pdf');
  copyFileSync(FIXTURE, pdf);
  const app = await sandbox.launch();
  await openLibrary(app);
  await app.driver.findElement(By.id('importPdfInput')).sendKeys(pdf);
  await app.waitUntil(() => !document.getElementById('pdfImportModal').hidden, 'the review opens');

  const shown = await review(app);
  assert.equal(shown.subtitle, 'Found 6 contacts — 5 new, 1 already in your Library.');
  assert.deepEqual(shown.rows[0], { name: 'Dee Fox', status: 'In Library as “Dee Foxworth”', tickable: false });
  assert.ok(shown.rows.slice(1).every((row) => row.status === 'New' && row.tickable));
  assert.equal(shown.confirm, 'Add 5 to Library');

  await app.run(() => document.querySelector('#pdfImportRows tr:nth-child(2) input').click());
  assert.equal((await review(app)).confirm, 'Add 4 to Library');
  await expectToast(app, () => app.run(() => document.getElementById('pdfImportConfirm').click()), /^Added 4 contacts to your Library$/);
  assert.equal(await app.run(() => document.getElementById('pdfImportModal').hidden), true);
  const listed = await app.waitUntil(
    () => [...document.querySelectorAll('#contactsListBody .lib-row-name')].map((n) => n.textContent).join(', '),
    'the Library lists the contacts',
  );
  assert.equal(listed, 'Dee Foxworth, Eve Stone, Lin Tran, Mia Chen, Raj Patel');
  await app.quit();
  const added = storedContacts(sandbox).filter((entry) => entry.name !== 'Dee Foxworth');
  assert.deepEqual(added.map((entry) => entry.sourceProject), ['Night Ferry', 'Night Ferry', 'Night Ferry', 'Night Ferry']);
});

appTest('a damaged PDF says so and adds nobody', async (sandbox) => {
  sandbox.seedStore({ callsheet_app_v1: JSON.stringify(sheetKnowingDee()) });
  const pdf = join(sandbox.root, 'Broken.pdf');
  writeFileSync(pdf, readFileSync(FIXTURE).subarray(0, 900));
  const app = await sandbox.launch();
  await openLibrary(app);
  await expectToast(
    app,
    () => app.driver.findElement(By.id('importPdfInput')).sendKeys(pdf),
    /^Couldn't read that PDF: The PDF is damaged or incomplete$/,
  );
  assert.equal(await app.run(() => document.getElementById('pdfImportModal').hidden), true);
  assert.equal(await app.run(() => document.querySelectorAll('#contactsListBody .lib-row').length), 1);
  await app.quit();
});
