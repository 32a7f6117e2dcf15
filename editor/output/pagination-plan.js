// Decides which blocks go on which A4 page from measured heights alone, so the
// rules can be exercised without a layout engine.
//
// An item is one top-level block of a section:
//   { section, height, header, minFirstFit, table }
// `table` is present only for a splittable table: { headHeight, rowHeights }.
// The result is a list of pages:
//   { num, sections: [section, …], blocks: [{ item, height, rows? }] }
// where `rows` is the [first, end) range of a table piece.

// Fixed, not derived from the page box: the unused 211.8 px of the content box
// absorb the block margins that border-box heights leave out.
export const PAGINATED_INNER_H_PX = 820;

const _lastPageHeight = (pages) => pages.at(-1).blocks.reduce((sum, block) => sum + block.height, 0);

// After each table `measurePage(pages)` is asked for the real height of the
// last page so far, because a table piece is not exactly its head plus its rows.
export function planPages(items, measurePage = _lastPageHeight) {
  const flow = _startFlow();
  items.forEach((item, i) => {
    if (item.table) {
      _placeTable(flow, i, item);
      flow.height = measurePage(flow.pages);
      return;
    }
    const next = item.header ? items[i + 1] : undefined;
    const needed = next ? item.height + next.minFirstFit : item.height;
    if (_overBudget(flow.height + needed) && flow.height > 0) _newPage(flow);
    _place(flow, { item: i, height: item.height }, item.section);
  });
  return flow.pages;
}

function _startFlow() {
  const flow = { pages: [], page: null, height: 0 };
  _newPage(flow);
  return flow;
}

function _newPage(flow) {
  flow.page = { num: flow.pages.length + 1, sections: [], blocks: [] };
  flow.pages.push(flow.page);
  flow.height = 0;
}

function _place(flow, block, section) {
  flow.page.blocks.push(block);
  flow.height += block.height;
  if (!flow.page.sections.includes(section)) flow.page.sections.push(section);
}

const _overBudget = (height) => height > PAGINATED_INNER_H_PX;

// Pieces break only before the second and later rows: the first row joins the
// current page however full it is.
function _placeTable(flow, index, { section, table }) {
  const { headHeight, rowHeights } = table;
  let first = 0;
  let pieceHeight = headHeight;
  rowHeights.forEach((rowHeight, row) => {
    if (row > first && _overBudget(flow.height + pieceHeight + rowHeight)) {
      _place(flow, { item: index, height: pieceHeight, rows: [first, row] }, section);
      _newPage(flow);
      first = row;
      pieceHeight = headHeight;
    }
    pieceHeight += rowHeight;
  });
  _place(flow, { item: index, height: pieceHeight, rows: [first, rowHeights.length] }, section);
}
