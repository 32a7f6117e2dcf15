// Flows the top-level blocks of the section containers into A4 pages: measures
// them where they were composed and lets the plan decide.
import { planPages } from './pagination-plan.js';
import { previewPages } from './preview-pages.js';
import { measureH, bodyRows, hasUnsizedImage, collapseMargins, outerMargin } from './measure.js';
import { blockCuts } from './block-cuts.js';

const HEADER_CLASSES = ['pdf-section-head', 'pdf-callsheet-bar', 'pdf-sub-head', 'pdf-detail-head'];

// A block patched in place since the last pass keeps its element, so the
// paginator is told: it measures it again and brings its page copies up to date.
const revisions = new WeakMap();

export function blockChanged(el) {
  revisions.set(el, (revisions.get(el) ?? 0) + 1);
}

// What each preview's last pass measured, block by block. The source is
// 210 mm wide whatever the window does, so a block keeps its height until
// its content changes.
const measuredFor = new WeakMap();

// `source` holds the section containers (`[data-page]`, in section order; a
// section that is switched off is empty). `preview` receives the pages.
export function paginatePreview(source, preview) {
  if (!source || !preview) return;
  const stream = _streamOf(source);
  const pages = previewPages(preview, stream);
  const pageHeight = pages.contentHeight();
  const measured = _measureStream(stream, measuredFor.get(preview), pageHeight);
  measuredFor.delete(preview);
  measured.forEach(({ cuts }, i) => (stream[i].cuts = cuts));
  const items = measured.map(({ item }, i) => ({
    ...item,
    gapBefore: i === 0 ? item.marginTop : collapseMargins(measured[i - 1].item.marginBottom, item.marginTop),
  }));
  pages.finish(planPages(items, { pageHeight, measurePage: (planned) => pages.measureLast(planned) }));
  measuredFor.set(preview, new Map(stream.map(({ el }, i) => [el, measured[i]])));
}

function _streamOf(source) {
  return [...source.querySelectorAll(':scope > [data-page]')].flatMap((container) => {
    const section = Number(container.dataset.page);
    return [...container.children].map((el) => ({ el, section, revision: revisions.get(el) ?? 0 }));
  });
}

// An image without its size yet will change the height: its block is
// measured again on the next pass.
function _measureStream(stream, last = new Map(), pageHeight) {
  return stream.map(({ el, section, revision }) => {
    const known = last.get(el);
    if (known?.revision === revision && known.pageHeight === pageHeight && known.settled) return known;
    return { revision, pageHeight, ..._measureItem(el, section, pageHeight), settled: !hasUnsizedImage(el) };
  });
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
