// The pages of the preview: deep copies of source blocks and table pieces.
import { measureH, bodyRows } from './measure.js';

// The copies the last pass made, page by page. A copy whose source block and
// rows are placed again is reused with the height it was measured at, so an
// edit clones and lays out only the blocks it changed.
const copiedFrom = new WeakMap();

// Pages are brought up to date while the plan runs, because after every table
// the plan asks for the height the last page really has.
export function previewPages(preview, stream) {
  const entries = _lastPass(preview);
  const reusable = _copiesByBlock(entries);
  let settled = 0;

  function sync(page) {
    entries[page.num - 1] ??= { el: _makePaginatedPage(preview, page.num), parts: [] };
    const entry = entries[page.num - 1];
    entry.parts = page.blocks.map(({ item, rows }, i) => {
      const el = stream[item].el;
      if (_isPart(entry.parts[i], el, rows)) return entry.parts[i];
      return _take(reusable, el, rows) ?? { el, rows, copy: _copyOf(el, rows), height: null };
    });
    _placeCopies(entry.el, entry.parts);
    _setFirstSection(entry.el, page.sections.join(' '));
    return entry;
  }

  function settleUpTo(pages, end) {
    for (; settled < end; settled++) sync(pages[settled]);
  }

  function measureLast(pages) {
    settleUpTo(pages, pages.length - 1);
    return sync(pages.at(-1)).parts.reduce((sum, part) => sum + _heightOf(part), 0);
  }

  function finish(pages) {
    settleUpTo(pages, pages.length);
    for (const unused of [...reusable.values()].flat()) unused.copy.remove();
    for (const surplus of entries.splice(pages.length)) surplus.el.remove();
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

function _copiesByBlock(entries) {
  const byBlock = new Map();
  for (const part of entries.flatMap(({ lastParts }) => lastParts)) {
    byBlock.set(part.el, [...(byBlock.get(part.el) ?? []), part]);
  }
  return byBlock;
}

function _take(reusable, el, rows) {
  const parts = reusable.get(el) ?? [];
  const found = parts.findIndex((part) => _isPart(part, el, rows));
  return found < 0 ? undefined : parts.splice(found, 1)[0];
}

const _isPart = (part, el, rows) => part?.el === el && part.rows?.[0] === rows?.[0] && part.rows?.[1] === rows?.[1];

// Copies left over from the last pass sit after the page's own until the
// pass ends, and never change the height of those before them.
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
  if (![...part.copy.querySelectorAll('img')].some((img) => !img.complete)) part.height = height;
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
