// Decides which blocks go on which A4 page from measured heights alone, so the
// rules can be exercised without a layout engine.
//
// An item is one top-level block of a section:
//   { section, height, header, marginTop, gapBefore, split }
// `marginTop` is the space above the block when it starts a page, `gapBefore`
// the space between it and the item before it when they share a page (margins
// collapsed as the page lays them out). `split` is present for a block that
// may be cut between its slices (a table's rows, a tall block's children or
// lines): { frame, head, slices }, where every piece is `frame` + `head` + its
// slices high.
// The result is a list of pages:
//   { num, sections: [section, …], blocks: [{ item, height, slices? }] }
// where `slices` is the [first, end) range of a piece.

// `pageHeight` is the height of a page's content box: nothing placed may
// reach past it. After each split block `measurePage(pages)` is asked, when
// given, how far the last page's content really reaches, because a piece is
// not exactly the sum of its parts.
export function planPages(items, { pageHeight, measurePage }) {
  const flow = { items, pageHeight, pages: [], page: null, used: 0 };
  _newPage(flow);
  items.forEach((item, i) => {
    if (item.split) {
      _placeSplit(flow, i);
      if (measurePage) flow.used = measurePage(flow.pages);
      return;
    }
    const reserve = item.header ? _followingNeed(items, i) : 0;
    if (!_fits(flow, _gap(flow, item) + item.height + reserve)) _moveOn(flow, i, item.height + reserve);
    _place(flow, { item: i, height: item.height });
  });
  for (const page of flow.pages) page.sections = _sectionsOf(page, items);
  return flow.pages;
}

// The least height a block needs to start usefully on a page.
function _minFirstFit({ height, split }) {
  return split ? split.frame + split.head + split.slices[0] : height;
}

// A heading keeps the headings right after it and the start of the first
// block after those on its page.
function _followingNeed(items, i) {
  let need = 0;
  for (let next = i + 1; next < items.length; next++) {
    const item = items[next];
    if (!item.header) return need + item.gapBefore + _minFirstFit(item);
    need += item.gapBefore + item.height;
  }
  return need;
}

function _placeSplit(flow, index) {
  const item = flow.items[index];
  const { frame, head, slices } = item.split;
  const pieceHeight = (body) => frame + head + body;
  let first = 0;
  let body = 0;
  slices.forEach((slice, k) => {
    if (!_fits(flow, _gap(flow, item) + pieceHeight(body + slice))) {
      if (k > first) {
        _place(flow, { item: index, height: pieceHeight(body), slices: [first, k] });
        _newPage(flow);
        first = k;
        body = 0;
      } else {
        _moveOn(flow, index, pieceHeight(slice));
      }
    }
    body += slice;
  });
  _place(flow, { item: index, height: pieceHeight(body), slices: [first, slices.length] });
}

const _fits = (flow, height) => flow.used + height <= flow.pageHeight;

const _isEmpty = (flow) => flow.page.blocks.length === 0;

function _gap(flow, item) {
  return _isEmpty(flow) ? item.marginTop : item.gapBefore;
}

function _place(flow, block) {
  flow.used += _gap(flow, flow.items[block.item]) + block.height;
  flow.page.blocks.push(block);
}

// Something `need` high (its top margin aside) does not fit where the page
// has got to: it starts the next page, unless this page is empty or holds
// only the headings placed for it and it would not fit on an empty page
// either. Headings reserve room for what follows them, so a heading is left
// alone only before a block that fits on a page but not after its heading.
function _moveOn(flow, index, need) {
  const { blocks } = flow.page;
  const onlyHeadings = blocks.every((block) => flow.items[block.item].header);
  if (onlyHeadings && (blocks.length === 0 || flow.items[index].marginTop + need > flow.pageHeight)) return;
  _newPage(flow);
}

function _newPage(flow) {
  flow.page = { num: flow.pages.length + 1, sections: [], blocks: [] };
  flow.pages.push(flow.page);
  flow.used = 0;
}

function _sectionsOf(page, items) {
  return [...new Set(page.blocks.map((block) => items[block.item].section))];
}
