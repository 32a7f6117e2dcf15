// Two realistic sheets in the running app: every page's content inside its
// content box, no heading left alone, the preview page for page what the PDF
// holds (read before any export), no ligatures in the PDF's text, and a link
// over every e-mail address and phone number.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { appTest } from './support/harness.js';
import { LONG_WORD, giantBlocksRecord, longSheetRecord } from './call-sheet-documents.js';
import { answerPanels, expectToast, pickMenu, zoomPreview } from './editor-actions.js';
import { linkAnnotations, words } from './pdf-file.js';

const EXPORT_TIMEOUT_MS = 120_000;
const LIGATURES = /[\uFB00-\uFB06]/;

// The preview once it shows the sheet as it is: each page's text, how far
// its content reaches past the content box, and its blocks' kinds.
const previewPages = async (app) => {
  await app.waitUntil(() => !document.getElementById('paginated-preview').hasAttribute('aria-busy'), 'the pages to be up to date');
  return app.run(() => {
    const HEADINGS = ['pdf-section-head', 'pdf-callsheet-bar', 'pdf-sub-head', 'pdf-detail-head'];
    return [...document.querySelectorAll('#paginated-preview .paginated-page')].map((page) => {
      const box = page.getBoundingClientRect();
      const contentBottom = box.bottom - parseFloat(getComputedStyle(page).paddingBottom);
      const reach = Math.max(...[...page.querySelectorAll('*')].map((el) => el.getBoundingClientRect().bottom));
      return {
        text: page.innerText,
        overflow: reach - contentBottom,
        widest: Math.max(...[...page.querySelectorAll('table')].map((table) => table.getBoundingClientRect().width), 0),
        headings: [...page.children].map((el) => HEADINGS.some((cls) => el.classList.contains(cls))),
      };
    });
  });
};

const pdfPageText = (pdf, n) => execFileSync('pdftotext', ['-raw', '-f', String(n), '-l', String(n), pdf, '-'], { encoding: 'utf8' });

// Text compared without white space, which the PDF's text lays out its own way.
const squeezed = (text) => text.replace(/\s+/g, '');

const phonesAndEmails = (record) => {
  const people = [...record.crew, ...record.cast, ...record.client.contacts, ...record.brand.contacts, ...record.agents];
  const locations = Object.values(record.location).flat();
  return {
    emails: [...people.map((p) => p.email), record.brand.invoicing.recipientEmail, record.brand.invoicing.accountsEmail]
      .filter((email) => email && email.includes('@')),
    phones: [...people.map((p) => p.mobile ?? p.phone), record.brand.phone, ...locations.flatMap((l) => [l.contactPhone, l.policePhone, l.hospitalPhone])]
      .filter(Boolean),
  };
};

async function exportPdf(app, path) {
  await answerPanels(app, [path]);
  return expectToast(app, () => pickMenu(app, 'export_pdf'), /^(Saved PDF → |Couldn't save PDF)/, EXPORT_TIMEOUT_MS);
}

// The words under a link's rectangle (PDF points, y up) on its page.
function wordsUnder(pdf, { page, rect: [x1, y1, x2, y2] }) {
  return words(pdf, page)
    .filter((w) => {
      const cx = (w.xMin + w.xMax) / 2;
      const cy = 1122 - (w.yMin + w.yMax) / 2;
      return cx >= x1 && cx <= x2 && cy >= y1 && cy <= y2;
    })
    .map((w) => w.text)
    .join('');
}

for (const [name, record, atLeastPages] of [
  ['a long sheet of many crew, locations and a long invoicing section', longSheetRecord(), 8],
  ['a sheet of a few giant blocks and a 5,000-character word', giantBlocksRecord(), 3],
]) {
  appTest(`${name}: pages inside their content box, the PDF page for page as the preview`, async (sandbox) => {
    sandbox.seedStore({ callsheet_app_v1: JSON.stringify(record) });
    const app = await sandbox.launch();
    await zoomPreview(app, '100 %'); // measured in the pages' own pixels
    const pages = await previewPages(app);
    assert.ok(pages.length >= atLeastPages, `${pages.length} pages`);
    pages.forEach((page, i) => {
      assert.ok(page.overflow <= 0.5, `page ${i + 1} reaches ${page.overflow.toFixed(1)} px past its content box`);
      assert.ok(page.widest <= 704, `page ${i + 1} holds a table ${page.widest} px wide`);
      assert.ok(!page.headings.every(Boolean), `page ${i + 1} holds only headings`);
      if (i < pages.length - 1) assert.ok(!page.headings.at(-1), `page ${i + 1} ends with a heading`);
    });

    const pdf = join(sandbox.root, 'sheet.pdf');
    assert.match(await exportPdf(app, pdf), /^Saved PDF → /);
    const texts = pages.map((_, i) => pdfPageText(pdf, i + 1));
    texts.forEach((text, i) => {
      assert.doesNotMatch(text, LIGATURES, `page ${i + 1} of the PDF has no ligature characters`);
      const withoutNumber = text.trim().replace(new RegExp(`${i + 1}$`), '');
      assert.equal(squeezed(withoutNumber), squeezed(pages[i].text), `page ${i + 1} of the PDF is preview page ${i + 1}`);
    });
    const whole = texts.join('\n');
    assert.match(whole, new RegExp(record.brand.invoicing.recipientEmail.replace(/\./g, '\\.')));
    assert.match(whole, /Job:\s*\S+/);
    assert.match(whole, /Job\s*#:\s*\S+/);

    const links = await linkAnnotations(pdf);
    for (const link of links) assert.match(link.uri, /^(https?|mailto|tel):/, `only web, mail and phone links: ${link.uri}`);
    const uris = new Set(links.map((link) => link.uri));
    const { emails, phones } = phonesAndEmails(record);
    const printed = (value) => squeezed(pages.map((page) => page.text).join('')).includes(squeezed(value));
    assert.ok(emails.filter(printed).length > 0 && phones.filter(printed).length > 0, 'the sheet prints addresses and numbers');
    for (const email of emails.filter(printed)) assert.ok(uris.has(`mailto:${email}`), `a link to ${email}`);
    for (const phone of phones.filter(printed)) assert.ok(uris.has(`tel:${phone.replace(/\D/g, '')}`), `a link to ${phone}`);
    for (const link of links.filter((l) => /^(mailto|tel):/.test(l.uri))) {
      const under = wordsUnder(pdf, link);
      const [scheme, address] = [link.uri.slice(0, 4), link.uri.replace(/^(mailto|tel):/, '')];
      // A link that wraps has one rectangle a line, each over its part.
      const [part, whole] = scheme === 'tel:' ? [under.replace(/\D/g, ''), address.replace(/\D/g, '')] : [under, address];
      const shown = part.length > 0 && (whole.includes(part) || part.includes(whole));
      assert.ok(shown, `the link to ${link.uri} lies over it, not over "${under}"`);
    }
    await app.quit();
  });
}

// The maps links of the giant sheet: a phone number or mail address stays a link, anything else is text.
appTest('a maps link that is a phone number or a mail address stays one in the PDF; any other kind is plain text', async (sandbox) => {
  const record = giantBlocksRecord();
  sandbox.seedStore({ callsheet_app_v1: JSON.stringify(record) });
  const app = await sandbox.launch();
  await previewPages(app);
  const pdf = join(sandbox.root, 'giant.pdf');
  assert.match(await exportPdf(app, pdf), /^Saved PDF → /);
  const uris = (await linkAnnotations(pdf)).map((link) => link.uri);
  assert.ok(uris.includes('tel:+61400999888'), 'the phone maps link');
  assert.ok(uris.includes('mailto:site@office-staff.example'), 'the mail maps link');
  assert.ok(!uris.some((uri) => /javascript/i.test(uri)), 'no script link');
  assert.ok(!uris.some((uri) => uri.includes(LONG_WORD.slice(0, 40))), 'a link typed as text is not made a link');
  await app.quit();
});
