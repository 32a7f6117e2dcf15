// Save as PDF: the producer picks a file, the host captures the sheet page by
// page and writes the assembled document there.
import { invoke } from '../shell/host-bridge.js';
import { toast } from '../shell/toast.js';
import { canCapture } from './capture-support.js';
import { defaultPdfFileName } from './pdf-file-name.js';
import { shortenHomePath } from './home-path.js';
import { renderCallSheetPdfBytes } from './page-capture.js';

export function mountPdfExport(button) {
  button.addEventListener('click', () => exportPdf());
}

export async function exportPdf() {
  if (!canCapture()) return legacyPrintFallback();
  let path;
  try {
    path = await invoke('pick_pdf_save_path', { defaultName: defaultPdfFileName() });
  } catch (err) {
    console.warn('pick_pdf_save_path failed, falling back to print()', err);
    return legacyPrintFallback();
  }
  if (!path) return;
  try {
    await _writePdf(path);
  } catch (err) {
    console.error('Save as PDF failed', err);
    toast(`Couldn't save PDF: ${err?.message ?? String(err)}`);
    legacyPrintFallback();
  }
}

async function _writePdf(path) {
  toast('Rendering PDF…');
  const bytes = await renderCallSheetPdfBytes();
  if (!bytes?.length) throw new Error('Renderer returned no bytes');
  // Base64 is a third of the byte list's length on the bridge.
  await invoke('write_pdf_bytes', { path, bytes: bytes.toBase64(), encoding: 'base64' });
  toast(`Saved PDF → ${shortenHomePath(path)}`);
}

// Synchronous on purpose: the web view ignores a print request that is no
// longer tied to the producer's gesture.
export function legacyPrintFallback() {
  window.print();
}
