// Save as PDF in the running app: the host captures each preview page and
// the editor assembles them; the file is read back with poppler and pdf-lib.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { homedir } from 'node:os';
import { join, relative } from 'node:path';
import { appTest } from './support/harness.js';
import { MAPS_LINK, writeCallSheet } from './call-sheet-documents.js';
import { answerPanels, expectToast, pickMenu } from './editor-actions.js';
import { linkAnnotations, pageSizes, pageTexts, words } from './pdf-file.js';

const CHROME_TEXTS = [
  'Save as PDF', 'Send call sheet', 'Brand profile', 'Attachments', 'Library', 'Job Information',
  'Rendering PDF', 'Generating PDF', 'Open Recent', 'Clear recent list', 'Untitled', 'Click to rename',
];

// Each page is one host capture: a print of the web view.
const EXPORT_TIMEOUT_MS = 120_000;

const crewNames = (text) => text.match(/Crew Member \d+/g) ?? [];

async function openDocument(app, path, name) {
  await answerPanels(app, [path]);
  await expectToast(app, () => pickMenu(app, 'open'), new RegExp(`^Opened ${name}$`));
}

function previewState(app) {
  return app.run(() => ({
    pages: [...document.querySelectorAll('#paginated-preview .paginated-page')].map((page) => page.innerText),
    previewStyle: document.getElementById('paginated-preview').getAttribute('style'),
    exportMode: document.documentElement.classList.contains('pdf-export-mode'),
    overlayShown: !document.getElementById('pdf-export-overlay').hidden,
    view: document.querySelector('.view:not([hidden])').id,
  }));
}

async function exportTo(app, pdfPath, start = () => pickMenu(app, 'export_pdf')) {
  await answerPanels(app, [pdfPath]);
  return expectToast(app, start, /^(Saved PDF → |Couldn't save PDF)/, EXPORT_TIMEOUT_MS);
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
  const before = await previewState(app);
  assert.ok(before.pages.length >= 3, `a sheet of several pages (${before.pages.length})`);

  // An open dialog must not reach the file.
  await pickMenu(app, 'open_recent');
  await app.waitUntil(() => !document.getElementById('recentPicker').hidden, 'the recent-files picker shows');
  const pdf = join(sandbox.root, 'out', 'Pier.pdf');
  const toast = await exportTo(app, pdf);
  assert.equal(toast, `Saved PDF → ${pdf}`);

  const sizes = pageSizes(pdf);
  assert.deepEqual(sizes, Array(before.pages.length).fill([794, 1122]));
  const texts = pageTexts(pdf);
  assert.equal(texts.length, before.pages.length);
  texts.forEach((text, i) => assert.deepEqual(crewNames(text), crewNames(before.pages[i]), `page ${i + 1} in preview order`));
  const whole = texts.join('\n');
  assert.match(whole, /PIER FOUR NIGHT SHOOT|Pier Four night shoot/i);
  assert.match(whole, /Google maps link/);
  for (const chrome of CHROME_TEXTS) assert.ok(!whole.includes(chrome), `"${chrome}" is not in the PDF`);

  const links = await linkAnnotations(pdf);
  assert.equal(links.length, 1, JSON.stringify(links));
  const [link] = links;
  assert.equal(link.subtype, '/Link');
  assert.equal(link.uri, MAPS_LINK);
  const box = mapsLinkBox(pdf, link.page, 1122);
  const [x1, y1, x2, y2] = link.rect;
  const slack = 3;
  assert.ok(x1 <= box.left + slack && x2 >= box.right - slack && y1 <= box.bottom + slack && y2 >= box.top - slack,
    `link ${link.rect} covers the words ${JSON.stringify(box)}`);
  assert.ok(x2 - x1 < box.right - box.left + 12 && y2 - y1 < box.top - box.bottom + 12, 'and not much more');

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
