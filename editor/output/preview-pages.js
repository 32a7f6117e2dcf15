// The pages of the preview: deep copies of source blocks and table pieces.
import { measureH, bodyRows, isLoadingImages } from './measure.js';
import { patchNode } from './dom-patch.js';

// The copies the last pass made, page by page. A copy whose source block and
// rows are placed again is reused with the height it was measured at, or,
// when the block was patched since, patched the same way and measured again:
// an edit lays out only what it changed.
const copiedFrom = new WeakMap();

// Pages are brought up to date while the plan runs, because after every table
// the plan asks for the height the last page really has. Copies go into
// their pages when one of them has to be measured there, the rest when the
// pass ends.
export function previewPages(preview, stream) {
  const entries = _lastPass(preview);
  const reusable = _copiesByBlock(entries, new Map(stream.map(({ el, revision }) => [el, revision])));
  let settled = 0;

  function sync(page) {
    entries[page.num - 1] ??= { el: _makePaginatedPage(preview, page.num), parts: [] };
    const entry = entries[page.num - 1];
    entry.parts = page.blocks.map(({ item, rows }, i) => {
      const { el, revision } = stream[item];
      if (_isPart(entry.parts[i], el, rows)) return entry.parts[i];
      return _take(reusable, el, rows) ?? { el, rows, revision, copy: _copyOf(el, rows), height: null };
    });
    return entry;
  }

  function settleUpTo(pages, end) {
    for (; settled < end; settled++) sync(pages[settled]);
  }

  function measureLast(pages) {
    settleUpTo(pages, pages.length - 1);
    const { el, parts } = sync(pages.at(-1));
    if (parts.some((part) => part.height === null)) _placeCopies(el, parts);
    return parts.reduce((sum, part) => sum + _heightOf(part), 0);
  }

  function finish(pages) {
    settleUpTo(pages, pages.length);
    for (const unused of [...reusable.values()].flat()) unused.copy.remove();
    for (const surplus of entries.splice(pages.length)) surplus.el.remove();
    entries.forEach(({ el, parts }, i) => {
      _placeCopies(el, parts);
      _setFirstSection(el, pages[i].sections.join(' '));
    });
    copiedFrom.set(preview, entries.map(({ el, parts }) => ({ el, parts })));
  }

  return { measureLast, finish };
}

// A pass that failed half-way leaves no record, and its pages are dropped.
function _lastPass(preview) {
  const entries = copiedFrom.get(preview);
  copiedFrom.delete(preview);
  const intact = entries?.length === preview.children.length && entries.every(({ el }, i) => preview.children[i] === el);
  if (!intact) {
    preview.replaceChildren();
    return [];
  }
  return entries.map(({ el, parts }) => ({ el, parts: [], lastParts: parts }));
}

// `revisions` maps the blocks of the source to their revisions. Copies of
// blocks no longer there go at once: left in place, they would make every
// copy after them on their page move, and be laid out again. Copies of
// blocks patched since are patched at once, to be laid out together with
// the source.
function _copiesByBlock(entries, revisions) {
  const byBlock = new Map();
  for (const part of entries.flatMap(({ lastParts }) => lastParts)) {
    if (!revisions.has(part.el)) part.copy.remove();
    else byBlock.set(part.el, [...(byBlock.get(part.el) ?? []), _upToDate(part, revisions.get(part.el))]);
  }
  return byBlock;
}

function _take(reusable, el, rows) {
  const parts = reusable.get(el) ?? [];
  const found = parts.findIndex((part) => _isPart(part, el, rows));
  return found < 0 ? undefined : parts.splice(found, 1)[0];
}

const _isPart = (part, el, rows) => part?.el === el && part.rows?.[0] === rows?.[0] && part.rows?.[1] === rows?.[1];

function _upToDate(part, revision) {
  if (part.revision === revision) return part;
  patchNode(part.copy, _copyOf(part.el, part.rows));
  return { ...part, revision, height: null };
}

// A page's own copies come first, in order. Copies left over from the last
// pass may sit after them until the pass ends: they never change the height
// of those before them.
function _placeCopies(pageEl, parts) {
  parts.forEach(({ copy }, i) => {
    if (pageEl.children[i] !== copy) pageEl.insertBefore(copy, pageEl.children[i] ?? null);
  });
}

// An image that has not loaded yet will change the height, so it is measured
// again until it has.
function _heightOf(part) {
  if (part.height !== null) return part.height;
  const height = measureH(part.copy);
  if (!isLoadingImages(part.copy)) part.height = height;
  return height;
}

function _setFirstSection(pageEl, list) {
  if (!list) pageEl.removeAttribute('data-first-section');
  else if (pageEl.dataset.firstSection !== list) pageEl.dataset.firstSection = list;
}

function _makePaginatedPage(target, num) {
  const page = target.ownerDocument.createElement('div');
  page.className = 'paginated-page';
  page.dataset.pageNum = String(num);
  target.append(page);
  return page;
}

function _copyOf(el, rows) {
  return rows ? _tablePiece(el, bodyRows(el).slice(...rows)) : el.cloneNode(true);
}

// A piece keeps the table's class, inline style and column widths, and repeats
// its header row group.
function _tablePiece(table, rows) {
  const piece = table.ownerDocument.createElement('table');
  piece.className = table.className;
  if (table.hasAttribute('style')) piece.setAttribute('style', table.getAttribute('style'));
  for (const colgroup of table.querySelectorAll(':scope > colgroup')) piece.append(colgroup.cloneNode(true));
  if (table.tHead) piece.append(table.tHead.cloneNode(true));
  const body = table.ownerDocument.createElement('tbody');
  body.append(...rows.map((row) => row.cloneNode(true)));
  piece.append(body);
  return piece;
}
