// Save as PDF in the running app: the host prints the preview pages in one
// capture and the editor assembles them; the file is read back with poppler
// and pdf-lib.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { homedir } from 'node:os';
import { join, relative } from 'node:path';
import { appTest } from './support/harness.js';
import { MAPS_LINK, writeCallSheet } from './call-sheet-documents.js';
import { answerPanels, expectToast, pickMenu, zoomPreview } from './editor-actions.js';
import { linkAnnotations, pageSizes, pageTexts, words } from './pdf-file.js';

const CHROME_TEXTS = [
  'Save as PDF', 'Send call sheet', 'Brand profile', 'Attachments', 'Library', 'Job Information',
  'Rendering PDF', 'Generating PDF', 'Open Recent', 'Clear recent list', 'Untitled', 'Click to rename',
];

// The capture is a print of the web view.
const EXPORT_TIMEOUT_MS = 120_000;

const crewNames = (text) => text.match(/Crew Member \d+/g) ?? [];

async function openDocument(app, path, name) {
  await answerPanels(app, [path]);
  await expectToast(app, () => pickMenu(app, 'open'), new RegExp(`^Opened ${name}$`));
}

function previewState(app) {
  return app.run(() => ({
    pages: [...document.querySelectorAll('#paginated-preview .paginated-page')].map((page) => page.innerText),
    // Each page's first crew name: its cell's top from the page's top edge, and its table.
    crewCells: [...document.querySelectorAll('#paginated-preview .paginated-page')].map((page) => {
      const cell = [...page.querySelectorAll('td')].find((td) => /^Crew Member \d+$/.test(td.textContent.trim()));
      return cell && { top: cell.getBoundingClientRect().top - page.getBoundingClientRect().top, table: cell.closest('table').className };
    }),
    previewStyle: document.getElementById('paginated-preview').getAttribute('style'),
    exportMode: document.documentElement.classList.contains('pdf-export-mode'),
    overlayShown: !document.getElementById('pdf-export-overlay').hidden,
    view: document.querySelector('.view:not([hidden])').id,
  }));
}

// Keeps a copy of the bytes the page hands over for the file.
function keepPdfBytes(app) {
  return app.run(() => document.addEventListener('tessaryn-request', (event) => {
    if (event.detail?.request?.includes('"method":"write_pdf_bytes"')) window.pdfBytesSent = event.detail.bytes.slice();
  }));
}

const pdfBytesSent = async (app) => Buffer.from(await app.run(() => window.pdfBytesSent.toBase64()), 'base64');

async function exportTo(app, pdfPath, start = () => pickMenu(app, 'export_pdf')) {
  await answerPanels(app, [pdfPath]);
  return expectToast(app, start, /^(Saved PDF → |Couldn't save PDF)/, EXPORT_TIMEOUT_MS);
}

// The top of the first "Crew Member" on a page, in points from the page's top edge.
function firstCrewTop(pdfPath, pageNumber) {
  const all = words(pdfPath, pageNumber);
  return all.find((w, i) => w.text === 'Crew' && all[i + 1]?.text === 'Member')?.yMin ?? null;
}

// The words "Google maps link" on a page, as one box in PDF points (y up).
function mapsLinkBox(pdfPath, pageNumber, pageHeight) {
  const all = words(pdfPath, pageNumber);
  const at = all.findIndex((w, i) => w.text === 'Google' && all[i + 1]?.text === 'maps' && all[i + 2]?.text === 'link');
  assert.ok(at >= 0, `"Google maps link" is on page ${pageNumber}`);
  const phrase = all.slice(at, at + 3);
  return {
    left: Math.min(...phrase.map((w) => w.xMin)),
    right: Math.max(...phrase.map((w) => w.xMax)),
    bottom: pageHeight - Math.max(...phrase.map((w) => w.yMax)),
    top: pageHeight - Math.min(...phrase.map((w) => w.yMin)),
  };
}

appTest('Save as PDF writes the sheet alone, one 794 x 1122 page per preview page, with its maps link', async (sandbox) => {
  const doc = join(sandbox.root, 'Pier.tessaryn');
  writeCallSheet(doc, { title: 'Pier Four night shoot', crewCount: 120, mapsLink: MAPS_LINK });
  const app = await sandbox.launch();
  await openDocument(app, doc, 'Pier');
  await zoomPreview(app, '100 %');
  const before = await previewState(app);
  assert.ok(before.pages.length >= 3, `a sheet of several pages (${before.pages.length})`);
  // The preview's zoom is for the eyes only: the PDF is the sheet at 1:1.
  await zoomPreview(app, 'Zoom in');
  assert.ok((await zoomPreview(app, 'Zoom in')) > 1.2, 'the preview is zoomed in');

  // An open dialog must not reach the file.
  await pickMenu(app, 'open_recent');
  await app.waitUntil(() => !document.getElementById('recentPicker').hidden, 'the recent-files picker shows');
  mkdirSync(join(sandbox.root, 'out'));
  const pdf = join(sandbox.root, 'out', 'Pier.pdf');
  await keepPdfBytes(app);
  const toast = await exportTo(app, pdf);
  assert.equal(toast, `Saved PDF → ${pdf}`);
  assert.ok(readFileSync(pdf).equals(await pdfBytesSent(app)), 'the file is the bytes the page made');

  const sizes = pageSizes(pdf);
  assert.deepEqual(sizes, Array(before.pages.length).fill([794, 1122]));
  const texts = pageTexts(pdf);
  assert.equal(texts.length, before.pages.length);
  texts.forEach((text, i) => assert.deepEqual(crewNames(text), crewNames(before.pages[i]), `page ${i + 1} in preview order`));
  // Each page ends with its own number, drawn at the foot of the preview page.
  texts.forEach((text, i) => assert.equal(text.trim().split(/\s+/).at(-1), String(i + 1), `the foot of page ${i + 1}`));
  // Every page shows its preview page from the same point, one point per pixel:
  // in the crew table the first name sits as far below its cell's top on each.
  const crewTable = before.crewCells[1].table;
  const offsets = before.crewCells
    .map((cell, i) => cell?.table === crewTable && firstCrewTop(pdf, i + 1) - cell.top)
    .filter((offset) => offset !== false);
  assert.ok(offsets.length >= 3, `crew table rows on several pages (${offsets.length})`);
  assert.ok(Math.max(...offsets) - Math.min(...offsets) < 0.25, `the same offset on every page: ${offsets.join(', ')}`);
  const whole = texts.join('\n');
  assert.match(whole, /PIER FOUR NIGHT SHOOT|Pier Four night shoot/i);
  assert.match(whole, /Google maps link/);
  for (const chrome of CHROME_TEXTS) assert.ok(!whole.includes(chrome), `"${chrome}" is not in the PDF`);

  // Beside the maps link, only the crew's numbers and addresses are links.
  const links = await linkAnnotations(pdf);
  const webLinks = links.filter((l) => !/^(mailto|tel):/.test(l.uri));
  assert.equal(webLinks.length, 1, JSON.stringify(webLinks));
  const crewLinks = Array.from({ length: 120 }, (_, i) => [`tel:0400000${String(i + 1).padStart(3, '0')}`, `mailto:crew${i + 1}@example.com`]).flat();
  assert.deepEqual(new Set(links.map((l) => l.uri)), new Set([MAPS_LINK, ...crewLinks]), 'a link over every crew number and address');
  const [link] = webLinks;
  assert.equal(link.subtype, '/Link');
  assert.equal(link.uri, MAPS_LINK);
  const box = mapsLinkBox(pdf, link.page, 1122);
  const [x1, y1, x2, y2] = link.rect;
  const slack = 3;
  // Word boxes span the font's whole height, which need not be the line's.
  const middle = (box.top + box.bottom) / 2;
  assert.ok(x1 <= box.left + slack && x2 >= box.right - slack && y1 <= middle && y2 >= middle,
    `link ${link.rect} covers the words ${JSON.stringify(box)}`);
  assert.ok(x2 - x1 < box.right - box.left + 12 && y2 - y1 < box.top - box.bottom + 12, 'and not much more');

  await zoomPreview(app, '100 %');
  const after = await previewState(app);
  assert.deepEqual(after, { ...before, view: 'view-callsheet' });
  await app.quit();
});

appTest('the same PDF results from the Library and Settings views', async (sandbox) => {
  const doc = join(sandbox.root, 'Quay.tessaryn');
  writeCallSheet(doc, { title: 'Quayside stills', crewCount: 70, mapsLink: MAPS_LINK });
  const app = await sandbox.launch();
  await openDocument(app, doc, 'Quay');
  const fromSheet = join(sandbox.root, 'sheet.pdf');
  await exportTo(app, fromSheet);

  const results = {};
  const home = mkdtempSync(join(homedir(), '.tessaryn-e2e-'));
  try {
    for (const [menuId, view] of [['view_contacts', 'view-contacts'], ['view_settings', 'view-settings']]) {
      await pickMenu(app, menuId);
      const pdf = join(home, `${view}.pdf`);
      const button = () => app.run(() => document.getElementById('exportPdfButton').click());
      const toast = await exportTo(app, pdf, button);
      assert.equal(toast, `Saved PDF → ~/${relative(homedir(), pdf)}`);
      assert.equal((await previewState(app)).view, view, 'the producer stays on the view');
      results[view] = { sizes: pageSizes(pdf), texts: pageTexts(pdf), links: await linkAnnotations(pdf) };
    }
  } finally {
    rmSync(home, { recursive: true, force: true });
  }
  const expected = { sizes: pageSizes(fromSheet), texts: pageTexts(fromSheet), links: await linkAnnotations(fromSheet) };
  assert.ok(expected.sizes.length >= 2);
  assert.deepEqual(results['view-contacts'], expected);
  assert.deepEqual(results['view-settings'], expected);
  await app.quit();
});

appTest('a capture of one page\'s rectangle is a one-page PDF of that page, the bytes a list of byte values', async (sandbox) => {
  const doc = join(sandbox.root, 'Dock.tessaryn');
  writeCallSheet(doc, { title: 'Dockside', crewCount: 120, mapsLink: MAPS_LINK });
  const app = await sandbox.launch();
  await openDocument(app, doc, 'Dock');
  const { pages } = await previewState(app);
  assert.ok(pages.length >= 3);

  // Laid out as the export lays the pages out for the capture.
  const rect = await app.run(() => {
    for (const root of [document.documentElement, document.body]) root.classList.add('pdf-export-mode');
    const preview = document.getElementById('paginated-preview');
    preview.setAttribute('style', 'position: fixed; left: 0; top: -100000px; background: white; z-index: 0;');
    const box = preview.querySelectorAll('.paginated-page')[1].getBoundingClientRect();
    return { x: box.left + window.scrollX, y: box.top + window.scrollY, width: 794, height: 1122 };
  });
  const reply = JSON.parse(await app.postCommand(JSON.stringify({ method: 'render_webview_pdf_rect', params: rect })));
  await app.run(() => {
    for (const root of [document.documentElement, document.body]) root.classList.remove('pdf-export-mode');
    document.getElementById('paginated-preview').removeAttribute('style');
  });
  assert.ok(reply.ok, reply.error);
  assert.ok(reply.result.every((byte) => Number.isInteger(byte) && byte >= 0 && byte <= 255));

  const pdf = join(sandbox.root, 'page-2.pdf');
  writeFileSync(pdf, Uint8Array.from(reply.result));
  assert.deepEqual(pageSizes(pdf), [[794, 1122]]);
  const [text] = pageTexts(pdf);
  assert.deepEqual(crewNames(text), crewNames(pages[1]));
  assert.equal(text.trim().split(/\s+/).at(-1), '2');
  await app.quit();
});
