// Save as PDF: the producer picks a file, the host captures the sheet page by
// page and writes the assembled document there.
import { defaultPdfFileName } from './pdf-file-name.js';
import { shortenHomePath } from './home-path.js';
import { canCapture, renderCallSheetPdfBytes } from './page-capture.js';

// { invoke, toast }, handed over at start-up.
let services = null;

export function mountPdfExport(button, { invoke, toast }) {
  services = { invoke, toast };
  button.addEventListener('click', () => exportPdf());
}

export async function exportPdf() {
  if (!canCapture()) return legacyPrintFallback();
  let path;
  try {
    path = await services.invoke('pick_pdf_save_path', { defaultName: defaultPdfFileName() });
  } catch (err) {
    console.warn('pick_pdf_save_path failed, falling back to print()', err);
    return legacyPrintFallback();
  }
  if (!path) return;
  try {
    await _writePdf(path);
  } catch (err) {
    console.error('Save as PDF failed', err);
    services.toast(`Couldn't save PDF: ${err?.message ?? String(err)}`);
    legacyPrintFallback();
  }
}

async function _writePdf(path) {
  services.toast('Rendering PDF…');
  await renderCallSheetPdfBytes(async (bytes) => {
    if (!bytes?.length) throw new Error('Renderer returned no bytes');
    await services.invoke('write_pdf_bytes', { path }, bytes);
  });
  services.toast(`Saved PDF → ${shortenHomePath(path)}`);
}

// Synchronous on purpose: the web view ignores a print request that is no
// longer tied to the producer's gesture.
export function legacyPrintFallback() {
  window.print();
}
