// Flows the top-level blocks of the section containers into A4 pages: measures
// them where they were composed and lets the plan decide.
import { planPages } from './pagination-plan.js';
import { previewPages } from './preview-pages.js';
import { _measureH, bodyRows } from './measure.js';

const HEADER_CLASSES = ['pdf-section-head', 'pdf-callsheet-bar', 'pdf-sub-head', 'pdf-detail-head'];

// `source` holds the section containers (`[data-page]`, in section order; a
// section that is switched off is empty). `preview` receives the pages.
export function paginatePreview(source, preview) {
  if (!source || !preview) return;
  const stream = streamOf(source);
  const items = stream.map(({ el, section }) => measureItem(el, section));
  const pages = previewPages(preview, stream);
  pages.finish(planPages(items, (planned) => pages.measureLast(planned)));
}

function streamOf(source) {
  return [...source.querySelectorAll(':scope > [data-page]')].flatMap((container) => {
    const section = Number(container.dataset.page);
    return [...container.children].map((el) => ({ el, section }));
  });
}

function _isHeaderBlock(el) {
  return Boolean(el.classList) && HEADER_CLASSES.some((name) => el.classList.contains(name));
}

function _minFirstFit(el) {
  if (el.tagName !== 'TABLE') return _measureH(el);
  return measureOrZero(el.tHead) + measureOrZero(bodyRows(el)[0]);
}

function measureItem(el, section) {
  const rows = el.tagName === 'TABLE' ? bodyRows(el) : [];
  return {
    section,
    height: _measureH(el),
    header: _isHeaderBlock(el),
    minFirstFit: _minFirstFit(el),
    table: rows.length ? { headHeight: measureOrZero(el.tHead), rowHeights: rows.map(_measureH) } : undefined,
  };
}

const measureOrZero = (el) => (el ? _measureH(el) : 0);
