// The pages of the preview: deep copies of source blocks and table pieces.
import { measureH, bodyRows } from './measure.js';

// Which source blocks each page of a preview was copied from. A page keeps the
// copies its blocks still match and only the rest is rebuilt, so an edit lays
// out again only the pages it changed.
const copiedFrom = new WeakMap();

// Pages are brought up to date while the plan runs, because after every table
// the plan asks for the height the last page really has.
export function previewPages(preview, stream) {
  const entries = _lastPass(preview);
  let settled = 0;

  function sync(page) {
    entries[page.num - 1] ??= { el: _makePaginatedPage(preview, page.num), parts: [] };
    const entry = entries[page.num - 1];
    const parts = partsOf(page);
    const kept = _matchingParts(entry.parts, parts);
    for (const stale of [...entry.el.children].slice(kept)) stale.remove();
    entry.el.append(...parts.slice(kept).map(_copyOf));
    entry.parts = parts;
    _setFirstSection(entry.el, page.sections.join(' '));
    return entry.el;
  }

  function settleUpTo(pages, end) {
    for (; settled < end; settled++) sync(pages[settled]);
  }

  function measureLast(pages) {
    settleUpTo(pages, pages.length - 1);
    const page = pages.at(-1);
    const entry = entries[page.num - 1];
    const count = page.blocks.length;
    if (entry && _matchingParts(entry.parts, partsOf(page)) === count) return _measureCurrentPageContent(entry.el, count);
    return _measureCurrentPageContent(sync(page), count);
  }

  function finish(pages) {
    settleUpTo(pages, pages.length);
    for (const surplus of entries.splice(pages.length)) surplus.el.remove();
    copiedFrom.set(preview, entries);
  }

  const partsOf = (page) => page.blocks.map(({ item, rows }) => ({ el: stream[item].el, rows }));
  return { measureLast, finish };
}

// A pass that failed half-way leaves no record, and its pages are dropped.
function _lastPass(preview) {
  const entries = copiedFrom.get(preview);
  copiedFrom.delete(preview);
  const intact = entries?.length === preview.children.length && entries.every(({ el }, i) => preview.children[i] === el);
  if (intact) return entries;
  preview.replaceChildren();
  return [];
}

function _matchingParts(old, parts) {
  let n = 0;
  while (n < old.length && n < parts.length && _samePart(old[n], parts[n])) n++;
  return n;
}

const _samePart = (a, b) => a.el === b.el && a.rows?.[0] === b.rows?.[0] && a.rows?.[1] === b.rows?.[1];

function _setFirstSection(pageEl, list) {
  if (!list) pageEl.removeAttribute('data-first-section');
  else if (pageEl.dataset.firstSection !== list) pageEl.dataset.firstSection = list;
}

function _measureCurrentPageContent(pageEl, count) {
  return [...pageEl.children].slice(0, count).reduce((sum, child) => sum + measureH(child), 0);
}

function _makePaginatedPage(target, num) {
  const page = target.ownerDocument.createElement('div');
  page.className = 'paginated-page';
  page.dataset.pageNum = String(num);
  target.append(page);
  return page;
}

function _copyOf({ el, rows }) {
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
