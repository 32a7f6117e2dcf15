import { test } from 'node:test';
import assert from 'node:assert/strict';
import { block, heading, table, plan, PAGE } from './plan-items.js';

const pieces = (pages) =>
  pages.flatMap((page) => page.blocks.filter((b) => b.slices).map((b) => ({ page: page.num, slices: b.slices, height: b.height })));

test('a 60-row table runs over pages in order, every piece carrying its head row', () => {
  const rows = Array(60).fill(30);
  const pages = plan([heading(30, 2), table(25, rows, 2), block(40, 3)]);
  const split = pieces(pages);

  assert.deepEqual(split.map((p) => p.slices), [[0, 25], [25, 51], [51, 60]]);
  assert.deepEqual(split.map((p) => p.page), [1, 2, 3]);
  for (const piece of split) {
    assert.equal(piece.height, 25 + 30 * (piece.slices[1] - piece.slices[0]), 'head row height counted in every piece');
    assert.ok(piece.height <= PAGE);
  }
  assert.deepEqual(pages.map((page) => page.sections), [[2], [2], [2, 3]]);
});

// Each case: the items, and the pieces of the split one.
const SPLIT_CASES = [
  ['a table without a head row splits with nothing repeated', [block(700), table(0, [50, 50, 50, 50])], [
    { page: 1, slices: [0, 2], height: 100 },
    { page: 2, slices: [2, 4], height: 100 },
  ]],
  ['a first row that does not fit moves on with its head row', [block(810), table(20, [30, 30])], [
    { page: 2, slices: [0, 2], height: 80 },
  ]],
  ['a row whose gap does not fit moves on', [block(770), table(20, [30, 30], 1, { gap: 1 })], [
    { page: 2, slices: [0, 2], height: 80 },
  ]],
  ['the frame of a table is counted in every piece', [table(0, [400, 400], 1, { frame: 30 })], [
    { page: 1, slices: [0, 1], height: 430 },
    { page: 2, slices: [1, 2], height: 430 },
  ]],
  ['a block taller than a page is split at its slices', [heading(20), table(0, [300, 300, 300, 300], 1, { frame: 10 })], [
    { page: 1, slices: [0, 2], height: 610 },
    { page: 2, slices: [2, 4], height: 610 },
  ]],
  ['a single slice taller than a page stays whole on a page of its own', [table(20, [900, 10])], [
    { page: 1, slices: [0, 1], height: 920 },
    { page: 2, slices: [1, 2], height: 30 },
  ]],
];

for (const [name, items, expected] of SPLIT_CASES) {
  test(name, () => {
    const pages = plan(items);
    assert.deepEqual(pieces(pages), expected);
    for (const page of pages) assert.ok(page.blocks.length > 0, `page ${page.num} holds something`);
  });
}

test('after a split block the page height is the one measured on the page', () => {
  const items = [table(0, [400]), block(400)];
  assert.equal(plan(items).length, 1, 'summed heights: 800 px');
  assert.equal(plan(items, () => 421).length, 2, 'measured: 421 + 400 px');
});

test('a table whose body is empty is one block', () => {
  const pages = plan([block(810), table(20, [])]);
  assert.deepEqual(pages.map((page) => page.blocks), [[{ item: 0, height: 810 }], [{ item: 1, height: 20 }]]);
});
