// The cover shown while the pages are captured one by one.
let overlay = null;

export function mountExportOverlay(element) {
  overlay = element;
}

export function _showPdfExportOverlay() {
  overlay.hidden = false;
  return overlay;
}

export function hidePdfExportOverlay() {
  overlay.hidden = true;
}
