// The call sheet as PDF bytes: every preview page captured on its own by the
// host and drawn onto a page of one document.
import { invoke } from '../shell/host-bridge.js';
import { render } from './render.js';
import { afterFrames, withCallSheetExportMode } from './export-mode.js';
import { _showPdfExportOverlay, hidePdfExportOverlay } from './export-overlay.js';
import { PDF_A4_H_PX, PDF_A4_W_PX, startSheetPdf } from './pdf-assembly.js';
import { _toUint8 } from './pdf-bytes.js';
import { isExportableLink } from './pdf-links.js';
import { canCapture } from './capture-support.js';

// Far above the window: the pages are shown and hidden there out of sight,
// and the capture reads document coordinates, so they still capture.
const OUT_OF_SIGHT = 'position: fixed; left: 0; top: -100000px; background: white; z-index: 0;';

let previewRoot = null;

export function mountPageCapture(root) {
  previewRoot = root;
}

export async function renderCallSheetPdfBytes() {
  if (!canCapture()) return null;
  if (!globalThis.PDFLib) {
    console.warn('pdf-lib not loaded — falling back to single-page PDF');
    return _toUint8(await invoke('render_webview_pdf'));
  }
  _showPdfExportOverlay();
  const preview = previewRoot.querySelector('.paginated-preview');
  const savedStyle = preview.getAttribute('style');
  preview.setAttribute('style', OUT_OF_SIGHT);
  try {
    return await withCallSheetExportMode(() => _captureSheet(preview));
  } finally {
    if (savedStyle === null) preview.removeAttribute('style');
    else preview.setAttribute('style', savedStyle);
    hidePdfExportOverlay();
  }
}

async function _captureSheet(preview) {
  render();
  const pages = [...preview.querySelectorAll('.paginated-page')];
  if (pages.length === 0) {
    console.warn('No paginated pages to export — has paginatePreview run?');
    return null;
  }
  const sheet = await startSheetPdf();
  for (const page of pages) _hide(page);
  try {
    for (const page of pages) await _capturePage(page, sheet);
  } finally {
    for (const page of pages) page.style.removeProperty('display');
  }
  return _toUint8(await sheet.finish());
}

async function _capturePage(page, sheet) {
  page.style.removeProperty('display');
  await afterFrames(2);
  const links = _linkRefs(page);
  const box = page.getBoundingClientRect();
  let capture;
  try {
    capture = await invoke('render_webview_pdf_rect', {
      x: box.left + window.scrollX,
      y: box.top + window.scrollY,
      width: PDF_A4_W_PX,
      height: PDF_A4_H_PX,
    });
  } finally {
    _hide(page);
  }
  const bytes = _toUint8(capture);
  if (bytes?.length) await sheet.addCapture(bytes, links);
}

function _linkRefs(page) {
  const origin = page.getBoundingClientRect();
  return [...page.querySelectorAll('a[href]')]
    .map((anchor) => {
      const box = anchor.getBoundingClientRect();
      return { url: anchor.href, x: box.left - origin.left, y: box.top - origin.top, w: box.width, h: box.height };
    })
    .filter(isExportableLink);
}

function _hide(page) {
  page.style.setProperty('display', 'none', 'important');
}
