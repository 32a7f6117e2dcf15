// The exported document: the pages the host printed, one PDF point per CSS
// pixel of the preview pages, each with its links.
import { _attachLinkAnnotations } from './pdf-links.js';

export const PDF_A4_W_PX = 794;
export const PDF_A4_H_PX = 1122;

// `linkRefsByPage` holds the links of each page the capture should have, in
// order; the capture's pages beyond it are left out. Nothing when the capture
// has no page.
export async function assembleSheetPdf(captureBytes, linkRefsByPage, lib) {
  const capture = await lib.PDFDocument.load(captureBytes);
  const count = Math.min(capture.getPageCount(), linkRefsByPage.length);
  if (count === 0) return null;
  const pdfDoc = await lib.PDFDocument.create();
  // Copied in one go, so the fonts the pages share are copied once.
  const pages = await pdfDoc.copyPages(capture, [...Array(count).keys()]);
  pages.forEach((page, i) => {
    pdfDoc.addPage(page);
    if (linkRefsByPage[i].length) _attachLinkAnnotations(pdfDoc, page, linkRefsByPage[i], PDF_A4_H_PX, lib);
  });
  _shareFontPrograms(pdfDoc, lib);
  return pdfDoc.save();
}

const FONT_PROGRAM_KEYS = ['FontFile', 'FontFile2', 'FontFile3'];

// WebKit's print embeds a font's program anew for every size it draws the
// font at, byte for byte the same each time: one copy serves them all.
function _shareFontPrograms(pdfDoc, lib) {
  const { PDFDict, PDFName, PDFRawStream } = lib;
  const { context } = pdfDoc;
  const kept = [];
  for (const [, object] of context.enumerateIndirectObjects()) {
    if (!(object instanceof PDFDict) || object.get(PDFName.of('Type')) !== PDFName.of('FontDescriptor')) continue;
    for (const key of FONT_PROGRAM_KEYS.map((name) => PDFName.of(name))) {
      const ref = object.get(key);
      const program = ref && context.lookup(ref);
      if (!(program instanceof PDFRawStream)) continue;
      const same = kept.find((other) => _sameStream(other.program, program));
      if (!same) {
        kept.push({ ref, program });
        continue;
      }
      object.set(key, same.ref);
      context.delete(ref);
    }
  }
}

function _sameStream(a, b) {
  if (a.contents.length !== b.contents.length || a.dict.toString() !== b.dict.toString()) return false;
  return a.contents.every((byte, i) => byte === b.contents[i]);
}
