import { test } from 'node:test';
import assert from 'node:assert/strict';
import { planPages } from '../../../editor/output/pagination-plan.js';
import { block, heading, table } from './plan-items.js';

const pieces = (pages) =>
  pages.flatMap((page) => page.blocks.filter((b) => b.rows).map((b) => ({ page: page.num, rows: b.rows, height: b.height })));

test('a 60-row table runs over pages in order, every piece carrying its head row', () => {
  const rows = Array(60).fill(30);
  const pages = planPages([heading(30, 2), table(25, rows, 2), block(40, 3)]);
  const split = pieces(pages);

  assert.deepEqual(split.map((p) => p.rows), [[0, 25], [25, 51], [51, 60]]);
  assert.deepEqual(split.map((p) => p.page), [1, 2, 3]);
  for (const piece of split) {
    assert.equal(piece.height, 25 + 30 * (piece.rows[1] - piece.rows[0]), 'head row height counted in every piece');
    assert.ok(piece.height <= 820);
  }
  assert.deepEqual(pages.map((page) => page.sections), [[2], [2], [2, 3]]);
});

test('a table without a head row splits with nothing repeated', () => {
  const pages = planPages([block(700), table(0, [50, 50, 50, 50])]);
  assert.deepEqual(pieces(pages), [
    { page: 1, rows: [0, 2], height: 100 },
    { page: 2, rows: [2, 4], height: 100 },
  ]);
});

test('the first row joins the current page even past the budget; pieces break before later rows only', () => {
  const pages = planPages([block(810), table(20, [30, 30])]);
  assert.deepEqual(pieces(pages), [
    { page: 1, rows: [0, 1], height: 50 },
    { page: 2, rows: [1, 2], height: 50 },
  ]);
});

test('a single row taller than a page stays whole', () => {
  assert.deepEqual(pieces(planPages([table(20, [900, 10])])), [
    { page: 1, rows: [0, 1], height: 920 },
    { page: 2, rows: [1, 2], height: 30 },
  ]);
});

test('after a table the page height is the one measured on the page', () => {
  const items = [table(0, [400]), block(400)];
  assert.equal(planPages(items).length, 1, 'summed heights: 800 px');
  assert.equal(planPages(items, () => 421).length, 2, 'measured: 421 + 400 px');
});

test('a table whose body is empty is one block', () => {
  const pages = planPages([block(810), table(20, [])]);
  assert.deepEqual(pages.map((page) => page.blocks), [[{ item: 0, height: 810 }], [{ item: 1, height: 20 }]]);
});
