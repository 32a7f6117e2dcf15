import { test } from 'node:test';
import assert from 'node:assert/strict';
import { planPages, PAGINATED_INNER_H_PX } from '../../../editor/output/pagination-plan.js';
import { block, heading, table, startPages } from './plan-items.js';

const pageCount = (items) => planPages(items).length;

test('the 820 px budget is compared strictly', () => {
  assert.equal(PAGINATED_INNER_H_PX, 820);
  assert.equal(pageCount([block(400), block(419)]), 1, '819 px fit');
  assert.equal(pageCount([block(400), block(420)]), 1, 'exactly 820 px is full but legal');
  assert.equal(pageCount([block(400), block(421)]), 2, '821 px do not fit');
  assert.deepEqual(startPages(planPages([block(400), block(419), block(2)]), 3), [1, 1, 2]);
});

test('a block taller than a page takes an empty page and never waits for one', () => {
  const pages = planPages([block(900), block(1000), block(10)]);
  assert.deepEqual(startPages(pages, 3), [1, 2, 3]);
  assert.deepEqual(startPages(planPages([block(100), block(900)]), 2), [1, 2]);
});

test('a heading moves to the next page with the start of what follows', () => {
  const filled = block(790);
  const moved = planPages([filled, heading(20), table(20, [20, 20, 20])]);
  assert.deepEqual(startPages(moved, 3), [1, 2, 2], 'head row and first row (40 px) do not fit in 30 px');

  const kept = planPages([filled, heading(20), block(10)]);
  assert.deepEqual(startPages(kept, 3), [1, 1, 1], '20 + 10 px fit exactly');

  const textTooTall = planPages([filled, heading(20), block(25)]);
  assert.deepEqual(startPages(textTooTall, 3), [1, 2, 2]);
});

test('a heading looks only one item ahead', () => {
  const pages = planPages([block(780), heading(15), heading(15), block(200)]);
  assert.deepEqual(startPages(pages, 4), [1, 1, 2, 2], 'the first heading reserves only the second one');
});

test('a heading that is the last item is placed like any block', () => {
  assert.deepEqual(startPages(planPages([block(800), heading(20)]), 2), [1, 1]);
  assert.deepEqual(startPages(planPages([block(800), heading(21)]), 2), [1, 2]);
});

test('pages list their sections in the order of their first block and are numbered without gaps', () => {
  const pages = planPages([heading(20, 1), block(700, 1), block(50, 2), block(200, 3), block(100, 2), block(700, 5)]);
  assert.deepEqual(pages.map((page) => page.num), [1, 2, 3]);
  assert.deepEqual(pages.map((page) => page.sections), [[1, 2], [3, 2], [5]]);
});

test('an empty stream gives one page without sections', () => {
  assert.deepEqual(planPages([]), [{ num: 1, sections: [], blocks: [] }]);
});
