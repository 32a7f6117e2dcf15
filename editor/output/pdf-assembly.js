// The exported document: each page capture drawn onto its own A4-proportioned
// page (one point per CSS pixel of the preview page), with its links.
import { _attachLinkAnnotations } from './pdf-links.js';

export const PDF_A4_W_PX = 794;
export const PDF_A4_H_PX = 1122;

export async function startSheetPdf(lib = globalThis.PDFLib) {
  const pdfDoc = await lib.PDFDocument.create();

  // Returns false when the capture holds no page; that page is left out.
  async function addCapture(captureBytes, linkRefs = []) {
    const capture = await lib.PDFDocument.load(captureBytes);
    if (capture.getPageCount() === 0) return false;
    const [embedded] = await pdfDoc.embedPdf(capture, [0]);
    const page = pdfDoc.addPage([PDF_A4_W_PX, PDF_A4_H_PX]);
    // Hung from the top edge: a short capture leaves white below, a tall one is squeezed.
    const height = Math.min(embedded.height, PDF_A4_H_PX);
    page.drawPage(embedded, { x: 0, y: PDF_A4_H_PX - height, width: PDF_A4_W_PX, height });
    if (linkRefs.length) _attachLinkAnnotations(pdfDoc, page, linkRefs, PDF_A4_H_PX, lib);
    return true;
  }

  async function finish() {
    return pdfDoc.getPageCount() ? pdfDoc.save() : null;
  }

  return { addCapture, finish };
}
