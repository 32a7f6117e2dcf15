// The contacts library written to vCard and CSV files through the host's save
// panel and read back through its open panel in the real app: people the
// library knows are marked in the review, and only someone new joins it.
import assert from 'node:assert/strict';
import { appendFileSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { appTest } from './support/harness.js';
import { storedContactNames } from './support/store-file.js';
import { callSheetRecord } from './call-sheet-documents.js';
import { answerPanels, expectToast } from './editor-actions.js';
import { blankContact } from '../../editor/model/library/contacts.js';

function sheetKnowingThree() {
  const sheet = callSheetRecord({ title: 'Own job' });
  sheet.contactsDB = [
    Object.assign(blankContact(), { name: 'Ana Lima', phone: '0411 234 567', role: 'Gaffer' }),
    Object.assign(blankContact(), { name: 'Sam Lee', email: 'sam@example.com', category: 'Client' }),
    Object.assign(blankContact(), { name: 'Zoë Łukasiewicz-Nguyễn', phone: '+61 400 111 222', notes: 'Vegan, no nuts' }),
  ];
  return sheet;
}

async function exportAs(app, path, option) {
  await answerPanels(app, [path]);
  await app.run(() => document.getElementById('exportContactsButton').click());
  await app.waitUntil(() => document.querySelector('.choice-backdrop .choice-option'), 'the format is asked for');
  await expectToast(
    app,
    () => app.run((i) => document.querySelector(`.choice-backdrop .choice-option[data-answer="${i}"]`).click(), option),
    /^Exported 3 contacts to /,
  );
}

async function importFrom(app, path) {
  await answerPanels(app, [path]);
  await app.run(() => document.getElementById('importContactsButton').click());
  await app.waitUntil(() => !document.getElementById('pdfImportModal').hidden, 'the review opens');
  return app.run(() => ({
    title: document.getElementById('pdfImportTitle').textContent,
    subtitle: document.getElementById('pdfImportSubtitle').textContent,
    tickable: [...document.querySelectorAll('#pdfImportRows input')].filter((box) => !box.disabled).length,
  }));
}

const closeReview = (app) => app.run(() => document.getElementById('pdfImportCancel').click());

appTest('contacts exported as vCard and CSV read back as duplicates, and a file with one new person adds exactly one', async (sandbox) => {
  sandbox.seedStore({ callsheet_app_v1: JSON.stringify(sheetKnowingThree()) });
  const vcf = join(sandbox.root, 'People.vcf');
  const csv = join(sandbox.root, 'People.csv');
  const app = await sandbox.launch();
  await app.run(() => document.querySelector('.view-tab[data-view="library"]').click());

  await exportAs(app, join(sandbox.root, 'People'), 0);
  assert.match(readFileSync(vcf, 'utf8'), /^BEGIN:VCARD\r\nVERSION:4\.0\r\n/);
  await exportAs(app, csv, 1);
  assert.match(readFileSync(csv, 'utf8'), /^Name,Role,Company,/);

  assert.deepEqual(await importFrom(app, vcf), {
    title: 'Import from vCard',
    subtitle: 'Found 3 contacts — 0 new, 3 already in your Library.',
    tickable: 0,
  });
  await closeReview(app);

  appendFileSync(csv, '\r\nKim Ode,Best boy,,Crew,,0499 000 111,kim@example.com,,,,,,,,');
  assert.deepEqual(await importFrom(app, csv), {
    title: 'Import from CSV',
    subtitle: 'Found 4 contacts — 1 new, 3 already in your Library.',
    tickable: 1,
  });
  await expectToast(app, () => app.run(() => document.getElementById('pdfImportConfirm').click()), /^Added 1 contact to your Library$/);
  const listed = await app.waitUntil(() => {
    const names = [...document.querySelectorAll('#contactsListBody .lib-row-name')].map((n) => n.textContent);
    return names.length === 4 && names.join(', ');
  }, 'the Library lists four contacts');
  assert.equal(listed, 'Ana Lima, Kim Ode, Sam Lee, Zoë Łukasiewicz-Nguyễn');
  await app.quit();
  assert.deepEqual(storedContactNames(sandbox.readStore()), ['Ana Lima', 'Kim Ode', 'Sam Lee', 'Zoë Łukasiewicz-Nguyễn']);
});

appTest('a file that is not contacts, or too large, is refused with a toast and changes nothing', async (sandbox) => {
  sandbox.seedStore({ callsheet_app_v1: JSON.stringify(sheetKnowingThree()) });
  const cases = [
    ['Binary.vcf', Buffer.from([0xff, 0xfe, 0x00, 0x9c, 0x80]), /^Couldn't read that file: it is not a vCard file of contacts$/],
    ['Prose.vcf', Buffer.from('Dear Ana,\nsee you on set.\n'), /^Couldn't read that file: it is not a vCard file of contacts$/],
    ['Empty.csv', Buffer.from(''), /^Couldn't find any contacts in that CSV file$/],
    ['Huge.csv', Buffer.alloc(21 * 1024 * 1024, 'a'), /^That file is too large to import \(over 20 MB\)$/],
  ];
  const app = await sandbox.launch();
  await app.run(() => document.querySelector('.view-tab[data-view="library"]').click());
  for (const [name, bytes, toast] of cases) {
    const path = join(sandbox.root, name);
    writeFileSync(path, bytes);
    await answerPanels(app, [path]);
    await expectToast(app, () => app.run(() => document.getElementById('importContactsButton').click()), toast);
    assert.equal(await app.run(() => document.getElementById('pdfImportModal').hidden), true, name);
  }
  assert.equal(await app.run(() => document.querySelectorAll('#contactsListBody .lib-row').length), 3);
  await app.quit();
});
