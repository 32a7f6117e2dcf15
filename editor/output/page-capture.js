// The call sheet as PDF bytes: the host prints every preview page in one go,
// one sheet of paper per page, and the printed pages get their links back.
import { previewPagesReady, render } from './render.js';
import { withCallSheetExportMode } from './export-mode.js';
import { _showPdfExportOverlay, hidePdfExportOverlay } from './export-overlay.js';
import { PDF_A4_H_PX, PDF_A4_W_PX, assembleSheetPdf } from './pdf-assembly.js';
import { isExportableLink } from './pdf-links.js';
import { contactLinkRefs } from './contact-links.js';

// Far above the window, out of sight; the capture reads document
// coordinates, so the pages still capture.
const OUT_OF_SIGHT = 'position: fixed; left: 0; top: -100000px; background: white; z-index: 0;';

let previewRoot = null;
// The host bridge ({ invoke, hasHost }) and the script loader, handed over at start-up.
let host = null;
let loadScript = null;

export function mountPageCapture(root, { invoke, hasHost, loadScript: loader }) {
  previewRoot = root;
  host = { invoke, hasHost };
  loadScript = loader;
}

// Whether this window can turn its pages into PDF itself: the desktop host
// offers the capture commands; a plain browser has only its print panel.
export function canCapture() {
  return host?.hasHost() === true;
}

// `consume` gets the bytes while the sheet is still laid out for export:
// bringing the editor back is a layout of every grid, and a write sent
// before it is answered before it.
export async function renderCallSheetPdfBytes(consume = (bytes) => bytes) {
  if (!canCapture()) return null;
  const pdfLib = await loadScript('pdf-lib');
  _showPdfExportOverlay();
  const preview = previewRoot.querySelector('.paginated-preview');
  const savedStyle = preview.getAttribute('style');
  preview.setAttribute('style', OUT_OF_SIGHT);
  try {
    return await withCallSheetExportMode(async () => consume(await _captureSheet(preview, pdfLib)));
  } finally {
    if (savedStyle === null) preview.removeAttribute('style');
    else preview.setAttribute('style', savedStyle);
    hidePdfExportOverlay();
  }
}

async function _captureSheet(preview, pdfLib) {
  render();
  await previewPagesReady();
  const pages = [...preview.querySelectorAll('.paginated-page')];
  if (pages.length === 0) {
    console.warn('No paginated pages to export — has paginatePreview run?');
    return null;
  }
  const links = pages.map(_linkRefs);
  // Printed, export mode stacks the pages one sheet of paper apart, so the
  // rectangle of the first page, repeated downwards, meets every page.
  const box = pages[0].getBoundingClientRect();
  const capture = await host.invoke('render_webview_pdf_rect', {
    x: box.left + window.scrollX,
    y: box.top + window.scrollY,
    width: PDF_A4_W_PX,
    height: PDF_A4_H_PX,
    pageCount: pages.length,
    // About a third of the byte list's length on the bridge, decoded natively.
    encoding: 'base64',
  });
  const bytes = Uint8Array.fromBase64(capture);
  return bytes.length ? assembleSheetPdf(bytes, links, pdfLib) : null;
}

// One reference per line box of a link, so a link that wraps is clickable
// over its words only.
function _linkRefs(page) {
  const origin = page.getBoundingClientRect();
  const anchors = [...page.querySelectorAll('a[href]')].flatMap((anchor) =>
    [...anchor.getClientRects()].map((box) => ({ url: anchor.href, box })));
  return [...anchors, ...contactLinkRefs(page)]
    .map(({ url, box }) => ({ url, x: box.left - origin.left, y: box.top - origin.top, w: box.width, h: box.height }))
    .filter(isExportableLink);
}
