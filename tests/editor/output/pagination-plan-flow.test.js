import { test } from 'node:test';
import assert from 'node:assert/strict';
import { block, heading, table, plan, startPages } from './plan-items.js';

const pageCount = (items) => plan(items).length;

test('the content box is filled up to its height, margins counted', () => {
  assert.equal(pageCount([block(400), block(419)]), 1, '819 px fit');
  assert.equal(pageCount([block(400), block(420)]), 1, 'exactly the content box is full but legal');
  assert.equal(pageCount([block(400), block(421)]), 2, '821 px do not fit');
  assert.deepEqual(startPages(plan([block(400), block(419), block(2)]), 3), [1, 1, 2]);
  assert.equal(pageCount([block(400), block(410, 1, { gap: 11 })]), 2, 'the gap between blocks takes room');
  assert.equal(pageCount([block(400, 1, { margin: 11 }), block(410)]), 2, 'the top margin of the first block takes room');
  assert.equal(pageCount([block(400), block(410, 1, { margin: 30, gap: 10 })]), 1, 'collapsed to 10 px between the blocks');
});

test('a block that starts a page keeps its top margin, not the gap it had after the block before', () => {
  const pages = plan([block(800), block(810, 1, { margin: 10, gap: 30 })]);
  assert.deepEqual(startPages(pages, 2), [1, 2]);
  assert.equal(pageCount([block(800), block(811, 1, { margin: 10, gap: 30 }), block(1)]), 3);
});

test('an unsplittable block taller than a page takes an empty page and never waits for one', () => {
  assert.deepEqual(startPages(plan([block(900), block(1000), block(10)]), 3), [1, 2, 3]);
  assert.deepEqual(startPages(plan([block(100), block(900)]), 2), [1, 2]);
});

// Each case: the items after a page filled to 790 px, and the page each of them starts on.
const HEADING_CASES = [
  ['moves with a table whose head and first row do not fit', [heading(20), table(20, [20, 20, 20])], [2, 2]],
  ['stays with a block that fits after it', [heading(20), block(10)], [1, 1]],
  ['moves with a block that does not fit', [heading(20), block(25)], [2, 2]],
  ['moves with the headings after it and the start of what follows them', [heading(10), heading(10), block(11)], [2, 2, 2]],
  ['stays when the heading chain and the next block fit', [heading(10), heading(10), block(10)], [1, 1, 1]],
  ['moves with a split block whose first slice does not fit', [heading(10), table(0, [21, 400, 400])], [2, 2]],
  ['that is the last item is placed like any block', [heading(30)], [1]],
  ['that is the last item moves when it does not fit', [heading(31)], [2]],
];

for (const [name, after, expected] of HEADING_CASES) {
  test(`a heading ${name}`, () => {
    const pages = plan([block(790), ...after]);
    assert.deepEqual(startPages(pages, after.length + 1).slice(1), expected);
    for (const page of pages.slice(0, -1)) {
      const last = page.blocks.at(-1);
      assert.ok(!(last.item > 0 && [block(790), ...after][last.item].header), `page ${page.num} does not end with a heading`);
    }
  });
}

test('a heading whose next block fits on no page stays with it rather than alone', () => {
  const pages = plan([block(500), heading(20), block(900), block(10)]);
  assert.deepEqual(startPages(pages, 4), [1, 2, 2, 3]);
});

test('pages list their sections in the order of their first block and are numbered without gaps', () => {
  const pages = plan([heading(20, 1), block(700, 1), block(50, 2), block(200, 3), block(100, 2), block(700, 5)]);
  assert.deepEqual(pages.map((page) => page.num), [1, 2, 3]);
  assert.deepEqual(pages.map((page) => page.sections), [[1, 2], [3, 2], [5]]);
});

test('an empty stream gives one page without sections', () => {
  assert.deepEqual(plan([]), [{ num: 1, sections: [], blocks: [] }]);
});
