// Flows the top-level blocks of the section containers into A4 pages: measures
// them where they were composed and lets the plan decide.
import { planPages } from './pagination-plan.js';
import { previewPages } from './preview-pages.js';
import { measureH, bodyRows, hasUnsizedImage, collapseMargins, outerMargin } from './measure.js';
import { blockCuts } from './block-cuts.js';
import { changesSince, revisionOf } from './block-revisions.js';

const HEADER_CLASSES = ['pdf-section-head', 'pdf-callsheet-bar', 'pdf-sub-head', 'pdf-detail-head'];

// What each preview's last pass measured, block by block. The source is
// 210 mm wide whatever the window does, so a block keeps its height until
// its content changes.
const measuredFor = new WeakMap();

// The plan each preview's last pass made, and the measured items it was made
// from: when every block measures as before, nothing moves.
const plannedFor = new WeakMap();

// A page is 297 mm high whatever the window does.
const pageHeightFor = new WeakMap();

// `source` holds the section containers (`[data-page]`, in section order; a
// section that is switched off is empty). `preview` receives the pages; it
// may be drawn scaled. A pass that moves nothing reads no page.
export function paginatePreview(source, preview) {
  if (!source || !preview) return;
  const stream = _streamOf(source);
  const pages = previewPages(preview, stream);
  if (!pageHeightFor.has(preview)) pageHeightFor.set(preview, pages.contentHeight());
  const pageHeight = pageHeightFor.get(preview);
  const measured = _measureStream(stream, measuredFor.get(preview), pageHeight);
  measuredFor.delete(preview);
  const last = plannedFor.get(preview);
  plannedFor.delete(preview);
  measured.forEach(({ cuts }, i) => (stream[i].cuts = cuts));
  const measuredItems = measured.map(({ item }) => item);
  const plan = _sameItems(last?.measuredItems, measuredItems) ? last.plan : _plan(measuredItems, pageHeight, pages);
  pages.finish(plan);
  measuredFor.set(preview, new Map(stream.map(({ el }, i) => [el, measured[i]])));
  plannedFor.set(preview, { measuredItems, plan });
}

function _plan(measuredItems, pageHeight, pages) {
  const items = measuredItems.map((item, i) => ({
    ...item,
    gapBefore: i === 0 ? item.marginTop : collapseMargins(measuredItems[i - 1].marginBottom, item.marginTop),
  }));
  return planPages(items, { pageHeight, measurePage: (planned) => pages.measureLast(planned) });
}

const _sameItems = (last, items) => last?.length === items.length && items.every((item, i) => item === last[i]);

function _streamOf(source) {
  return [...source.querySelectorAll(':scope > [data-page]')].flatMap((container) => {
    const section = Number(container.dataset.page);
    return [...container.children].map((el) => ({ el, section, revision: revisionOf(el) }));
  });
}

// An image without its size yet will change the height: its block is
// measured again on the next pass. A block measured again as it was keeps
// its item, so typing that leaves every height alone moves nothing.
function _measureStream(stream, last = new Map(), pageHeight) {
  return stream.map(({ el, section, revision }) => {
    const known = last.get(el);
    if (known?.pageHeight === pageHeight && known.settled) {
      const changes = changesSince(el, known.revision);
      if (!changes) return known;
      if (changes.rows && known.item.split) return _remeasureRows(known, el, changes.rows, revision);
    }
    const { item, cuts } = _measureItem(el, section, pageHeight);
    const kept = known?.pageHeight === pageHeight && _sameMeasures(known.item, item) ? known.item : item;
    return { revision, pageHeight, item: kept, cuts, settled: !hasUnsizedImage(el) };
  });
}

const _sameMeasures = (a, b) =>
  ['section', 'height', 'header', 'marginTop', 'marginBottom'].every((key) => a[key] === b[key]) && _sameSplit(a.split, b.split);

const _sameSplit = (a, b) =>
  a === b ||
  (a !== undefined && b !== undefined && a.frame === b.frame && a.head === b.head &&
    a.slices.length === b.slices.length && a.slices.every((slice, i) => slice === b.slices[i]));

// A table keeps its column widths (fixed table layout), so a row patched in
// place changes no other row: when the patched rows keep their heights, the
// table measures as before.
function _remeasureRows(known, table, indices, revision) {
  const { split } = known.item;
  const rows = table.tBodies[0].rows;
  const heights = indices.map((index) => measureH(rows[index]));
  if (heights.every((height, k) => height === split.slices[indices[k]])) return { ...known, revision };
  const slices = [...split.slices];
  indices.forEach((index, k) => (slices[index] = heights[k]));
  const height = measureH(table);
  const frame = Math.max(0, height - split.head - slices.reduce((sum, h) => sum + h, 0));
  return { ...known, revision, item: { ...known.item, height, split: { ...split, frame, slices } } };
}

function _isHeaderBlock(el) {
  return Boolean(el.classList) && HEADER_CLASSES.some((name) => el.classList.contains(name));
}

// A table splits between its rows; any other block only when it is taller
// than a page, between its children or lines.
function _measureItem(el, section, pageHeight) {
  const height = measureH(el);
  const item = {
    section,
    height,
    header: _isHeaderBlock(el),
    marginTop: outerMargin(el, 'Top'),
    marginBottom: outerMargin(el, 'Bottom'),
  };
  if (el.tagName === 'TABLE') return { item: { ...item, split: _tableSplit(el, height) } };
  if (item.header || height <= pageHeight) return { item };
  const { cuts, ...split } = blockCuts(el, pageHeight);
  return split.slices.length > 1 ? { item: { ...item, split }, cuts } : { item };
}

function _tableSplit(table, height) {
  const rowHeights = bodyRows(table).map(measureH);
  if (rowHeights.length === 0) return undefined;
  const head = table.tHead ? measureH(table.tHead) : 0;
  const frame = Math.max(0, height - head - rowHeights.reduce((sum, h) => sum + h, 0));
  return { frame, head, slices: rowHeights };
}
