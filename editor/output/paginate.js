// Flows the top-level blocks of the section containers into A4 pages: measures
// them where they were composed and lets the plan decide.
import { planPages } from './pagination-plan.js';
import { previewPages } from './preview-pages.js';
import { measureH, bodyRows, isLoadingImages } from './measure.js';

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
  const measured = _measureStream(stream, measuredFor.get(preview));
  measuredFor.delete(preview);
  pages.finish(planPages(measured.map(({ item }) => item), (planned) => pages.measureLast(planned)));
  measuredFor.set(preview, new Map(stream.map(({ el }, i) => [el, measured[i]])));
}

function _streamOf(source) {
  return [...source.querySelectorAll(':scope > [data-page]')].flatMap((container) => {
    const section = Number(container.dataset.page);
    return [...container.children].map((el) => ({ el, section, revision: revisions.get(el) ?? 0 }));
  });
}

// An image that has not loaded yet will change the height: its block is
// measured again on the next pass.
function _measureStream(stream, last = new Map()) {
  return stream.map(({ el, section, revision }) => {
    const known = last.get(el);
    if (known?.revision === revision && known.settled) return known;
    return { revision, item: _measureItem(el, section), settled: !isLoadingImages(el) };
  });
}

function _isHeaderBlock(el) {
  return Boolean(el.classList) && HEADER_CLASSES.some((name) => el.classList.contains(name));
}

// minFirstFit: the least height the block needs to start usefully on a page,
// for a table its head row group and first body row.
function _measureItem(el, section) {
  const height = measureH(el);
  const header = _isHeaderBlock(el);
  if (el.tagName !== 'TABLE') return { section, height, header, minFirstFit: height };
  const headHeight = el.tHead ? measureH(el.tHead) : 0;
  const rowHeights = bodyRows(el).map(measureH);
  const table = rowHeights.length ? { headHeight, rowHeights } : undefined;
  return { section, height, header, minFirstFit: headHeight + (rowHeights[0] ?? 0), table };
}
