import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { PDFDocument, PDFHexString, StandardFonts } from 'pdf-lib';
import { checkPdfSize, readPdfText } from '../../../editor/library/contact-import/pdf-text.js';
import { candidatesFromPages } from '../../../editor/model/library/contact-import.js';

const pdfjs = createRequire(import.meta.url)('pdfjs-dist/legacy/build/pdf.js');
const FIXTURES = new URL('./fixtures/', import.meta.url);

const fixture = (name) => new Uint8Array(readFileSync(new URL(name, FIXTURES)));

test('each fixture call sheet yields the people written beside it', async () => {
  const sheets = readdirSync(FIXTURES).filter((name) => name.endsWith('.pdf'));
  assert.ok(sheets.length >= 5);
  for (const sheet of sheets) {
    const pages = await readPdfText(pdfjs, fixture(sheet));
    const people = candidatesFromPages(pages, 'Shoot').map(({ role, name, phone, email, category }) => ({ role, name, phone, email, category }));
    const expected = JSON.parse(readFileSync(new URL(sheet.replace(/\.pdf$/, '.people.json'), FIXTURES), 'utf8'));
    assert.deepEqual(people, expected, sheet);
  }
});

test('reading reports each page as it goes', async () => {
  const seen = [];
  await readPdfText(pdfjs, fixture('landscape-turned.pdf'), (n, count) => seen.push(`${n}/${count}`));
  assert.deepEqual(seen, ['1/2', '2/2']);
});

async function pdfWith(draw) {
  const doc = await PDFDocument.create();
  const page = doc.addPage([300, 300]);
  await draw(doc, page);
  return doc;
}

// A standard security handler whose owner and user keys no empty password opens.
async function passwordProtected() {
  const doc = await pdfWith(async (d, page) => page.drawText('Gaffer Dee Fox', { x: 20, y: 200, font: await d.embedFont(StandardFonts.Helvetica) }));
  const key = (byte) => PDFHexString.of(byte.repeat(32));
  doc.context.trailerInfo.Encrypt = doc.context.register(doc.context.obj({ Filter: 'Standard', V: 1, R: 2, O: key('00'), U: key('11'), P: -4 }));
  doc.context.trailerInfo.ID = doc.context.obj([PDFHexString.of('ab'.repeat(16)), PDFHexString.of('ab'.repeat(16))]);
  return doc.save({ useObjectStreams: false });
}

test('a file that cannot be read says why', async () => {
  const whole = fixture('one-column-cells.pdf');
  const scanned = await (await pdfWith((d, page) => page.drawRectangle({ x: 10, y: 10, width: 200, height: 200 }))).save();
  const cases = [
    ['not a PDF', new TextEncoder().encode('ROLE,NAME\nGaffer,Dee Fox\n'), /not a PDF/],
    ['empty', new Uint8Array(0), /empty/],
    ['cut short', whole.slice(0, 900), /damaged or incomplete/],
    ['password-protected', await passwordProtected(), /password-protected/],
    ['no text layer', scanned, /no text to read/],
  ];
  for (const [what, bytes, message] of cases) await assert.rejects(readPdfText(pdfjs, bytes), message, what);
});

test('a file over the size limit is refused before it is read', () => {
  assert.throws(() => checkPdfSize(200 * 1024 * 1024), /larger than 50 MB/);
  assert.doesNotThrow(() => checkPdfSize(2 * 1024 * 1024));
});
