// The pages of the preview: deep copies of source blocks and table pieces.
import { bodyRows, contentBox, drawnScale, unscaled } from './measure.js';
import { blockPiece } from './block-cuts.js';
import { patchNode } from './dom-patch.js';
import { changesSince } from './block-revisions.js';

// The copies the last pass made, page by page. A copy whose source block and
// slices are placed again is reused, or, when the block was patched since,
// patched the same way: an edit lays out only what it changed.
const copiedFrom = new WeakMap();

// Pages are brought up to date while the plan runs, because after every table
// the plan asks for the height the last page really has. Copies go into
// their pages when one of them has to be measured there, the rest when the
// pass ends. A piece of a tall block is cut at the stream entry's `cuts`,
// set once the block is measured.
export function previewPages(preview, stream) {
  const entries = _lastPass(preview);
  const reusable = _copiesByBlock(entries, new Map(stream.map(({ el, revision }) => [el, revision])));
  let settled = 0;

  function sync(page) {
    entries[page.num - 1] ??= { el: _makePaginatedPage(preview, page.num), parts: [] };
    const entry = entries[page.num - 1];
    entry.parts = page.blocks.map(({ item, slices }, i) => {
      const { el, revision, cuts } = stream[item];
      if (_isPart(entry.parts[i], el, slices)) return entry.parts[i];
      return _take(reusable, el, slices) ?? { el, slices, revision, copy: _copyOf(el, slices, cuts) };
    });
    return entry;
  }

  function settleUpTo(pages, end) {
    for (; settled < end; settled++) sync(pages[settled]);
  }

  // How far the last page's content reaches below the top of its content
  // box, at 1:1.
  function measureLast(pages) {
    settleUpTo(pages, pages.length - 1);
    const { el, parts } = sync(pages.at(-1));
    _placeCopies(el, parts);
    const last = parts.at(-1)?.copy;
    if (!last) return 0;
    const scale = drawnScale(preview);
    return unscaled(last.getBoundingClientRect().bottom - el.getBoundingClientRect().top, scale) - contentBox(el, scale).top;
  }

  // The height of a page's content box at 1:1, read from page 1.
  function contentHeight() {
    entries[0] ??= { el: _makePaginatedPage(preview, 1), parts: [] };
    return contentBox(entries[0].el, drawnScale(preview)).height;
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

  return { contentHeight, measureLast, finish };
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
    else {
      const current = _upToDate(part, revisions.get(part.el));
      if (current) byBlock.set(part.el, [...(byBlock.get(part.el) ?? []), current]);
    }
  }
  return byBlock;
}

function _take(reusable, el, slices) {
  const parts = reusable.get(el) ?? [];
  const found = parts.findIndex((part) => _isPart(part, el, slices));
  return found < 0 ? undefined : parts.splice(found, 1)[0];
}

const _isPart = (part, el, slices) => part?.el === el && part.slices?.[0] === slices?.[0] && part.slices?.[1] === slices?.[1];

// A piece of a tall block that changed is cut afresh: its cuts moved. Of a
// table whose rows were patched in place, only those rows are patched.
function _upToDate(part, revision) {
  const changes = changesSince(part.el, part.revision);
  if (!changes) return part;
  if (changes.rows) {
    _patchRows(part, changes.rows);
    return { ...part, revision };
  }
  if (part.slices && !_isTable(part.el)) {
    part.copy.remove();
    return null;
  }
  patchNode(part.copy, _copyOf(part.el, part.slices));
  return { ...part, revision };
}

function _patchRows({ el, copy, slices: [first, end] }, indices) {
  const rows = el.tBodies[0].rows;
  const copies = copy.tBodies[0].rows;
  for (const index of indices) {
    if (index >= first && index < end) patchNode(copies[index - first], rows[index].cloneNode(true));
  }
}

// A page's own copies come first, in order. Copies left over from the last
// pass may sit after them until the pass ends: they never change the height
// of those before them.
function _placeCopies(pageEl, parts) {
  parts.forEach(({ copy }, i) => {
    if (pageEl.children[i] !== copy) pageEl.insertBefore(copy, pageEl.children[i] ?? null);
  });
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

const _isTable = (el) => el.tagName === 'TABLE';

function _copyOf(el, slices, cuts) {
  if (!slices) return el.cloneNode(true);
  return _isTable(el) ? _tablePiece(el, bodyRows(el).slice(...slices)) : blockPiece(el, cuts, slices);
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
