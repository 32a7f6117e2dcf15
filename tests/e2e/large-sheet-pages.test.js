// A sheet far longer than a page, laid out by the real engine in the app:
// every page numbered, nothing cut off at a page's foot, and the long
// people tables split into pieces that each repeat their header row.
import assert from 'node:assert/strict';
import { appTest } from './support/harness.js';
import { bigSheet } from '../engine/big-sheet.js';
import { zoomPreview } from './editor-actions.js';

const A4 = { width: 793.7, height: 1122.5 };
const MARGIN_PX = 45.35;

// Every page of the preview, and the pieces of one kind of people table.
const layout = (app, tableClass, firstHeader) =>
  app.run(
    (cls, header) => {
      const pages = [...document.querySelectorAll('#paginated-preview .paginated-page')];
      return {
        pages: pages.map((page) => {
          const box = page.getBoundingClientRect();
          const contentBottom = Math.max(...[...page.children].map((child) => child.getBoundingClientRect().bottom));
          return {
            num: page.dataset.pageNum,
            footer: getComputedStyle(page, '::after').content,
            size: [Math.round(box.width * 10) / 10, Math.round(box.height * 10) / 10],
            roomBelow: box.bottom - contentBottom,
            sections: page.dataset.firstSection ?? '',
          };
        }),
        pieces: pages.flatMap((page) =>
          [...page.querySelectorAll(`table.${cls}`)]
            .filter((table) => table.tHead?.rows[0]?.cells[0]?.innerText.trim() === header)
            .map((table) => ({
              page: page.dataset.pageNum,
              header: [...table.tHead.rows].map((row) => [...row.cells].map((cell) => cell.innerText.trim())),
              names: [...table.tBodies[0].rows].map((row) => row.cells[1].innerText.trim()),
            })),
        ),
      };
    },
    tableClass,
    firstHeader,
  );
appTest('a large sheet shows every page numbered, and its crew and cast tables split with their header on every piece', async (sandbox) => {
  const sheet = bigSheet();
  sheet.id = 'cs_1718000000000_big02';
  sandbox.seedStore({ callsheet_app_v1: JSON.stringify(sheet) });
  const app = await sandbox.launch();
  await zoomPreview(app, '100 %');

  const crew = await layout(app, 'pdf-crew', 'CREW');
  const { pages } = crew;
  assert.ok(pages.length >= 10, `${pages.length} pages`);
  pages.forEach((page, i) => {
    const num = String(i + 1);
    assert.equal(page.num, num);
    assert.equal(page.footer, `"${num}"`, `page ${num} shows its number`);
    assert.deepEqual(page.size, [A4.width, A4.height], `page ${num} is A4`);
    assert.ok(page.roomBelow >= MARGIN_PX, `page ${num} ends ${page.roomBelow.toFixed(1)} px above its foot`);
  });
  const shown = new Set(pages.flatMap((page) => page.sections.split(' ')));
  assert.deepEqual([...shown].sort(), ['1', '2', '3', '4', '5', '6', '7', '8', '9']);

  const days = sheet.days.map((_, i) => `D${i + 1}`);
  for (const [people, header, names] of [
    [crew, ['CREW', 'NAME', 'AGT', 'MOBILE', 'EMAIL', ...days], sheet.crew.map((p) => p.name)],
    [await layout(app, 'pdf-cast', 'CAST'), ['CAST', 'NAME', 'AGT', 'MOBILE', 'EMAIL', ...days], sheet.cast.map((p) => p.name)],
  ]) {
    const { pieces } = people;
    assert.ok(pieces.length >= 2, `the ${header[0]} table is split (${pieces.length} pieces)`);
    assert.equal(new Set(pieces.map((piece) => piece.page)).size, pieces.length, 'one piece a page');
    for (const piece of pieces) assert.deepEqual(piece.header, [header], `the ${header[0]} piece on page ${piece.page} repeats the header row`);
    assert.deepEqual(pieces.flatMap((piece) => piece.names), names, `the ${header[0]} pieces hold every row once, in order`);
  }
  await app.quit();
});
