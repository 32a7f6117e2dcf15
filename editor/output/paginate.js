// Flows the top-level blocks of the section containers into A4 pages: measures
// them where they were composed and lets the plan decide.
import { planPages } from './pagination-plan.js';
import { previewPages } from './preview-pages.js';
import { measureH, bodyRows } from './measure.js';

const HEADER_CLASSES = ['pdf-section-head', 'pdf-callsheet-bar', 'pdf-sub-head', 'pdf-detail-head'];

// `source` holds the section containers (`[data-page]`, in section order; a
// section that is switched off is empty). `preview` receives the pages.
export function paginatePreview(source, preview) {
  if (!source || !preview) return;
  const stream = _streamOf(source);
  const items = stream.map(({ el, section }) => _measureItem(el, section));
  const pages = previewPages(preview, stream);
  pages.finish(planPages(items, (planned) => pages.measureLast(planned)));
}

function _streamOf(source) {
  return [...source.querySelectorAll(':scope > [data-page]')].flatMap((container) => {
    const section = Number(container.dataset.page);
    return [...container.children].map((el) => ({ el, section }));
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
