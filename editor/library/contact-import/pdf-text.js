// The positioned text of a PDF's pages, read with PDF.js (handed in, so the
// editor loads it on first use and node tests pass their own copy). Each
// page's items come upright: a landscape sheet drawn turned onto portrait
// paper reads as the producer sees it, not as columns turned into rows.

export const PDF_SIZE_LIMIT_BYTES = 50 * 1024 * 1024;
const SIGNATURE_WINDOW = 1024;

export class PdfReadError extends Error {}

// Refused before the file is read whole.
export function checkPdfSize(size) {
  if (size === 0) throw new PdfReadError('The file is empty');
  if (size > PDF_SIZE_LIMIT_BYTES) throw new PdfReadError('The file is larger than 50 MB');
}

function checkSignature(bytes) {
  const head = new TextDecoder('latin1').decode(bytes.subarray(0, SIGNATURE_WINDOW));
  if (!head.includes('%PDF-')) throw new PdfReadError('The file is not a PDF');
}

function openError(err) {
  if (err?.name === 'PasswordException') return new PdfReadError('The PDF is password-protected');
  if (err?.name === 'InvalidPDFException') return new PdfReadError('The PDF is damaged or incomplete');
  return err;
}

// onPage(n, count) is called as each page is read.
export async function readPdfText(pdfjs, bytes, onPage = () => {}) {
  checkPdfSize(bytes.length);
  checkSignature(bytes);
  let doc;
  try {
    doc = await pdfjs.getDocument({ data: bytes, isEvalSupported: false, stopAtErrors: true, verbosity: 0 }).promise;
  } catch (err) {
    throw openError(err);
  }
  try {
    const pages = [];
    for (let n = 1; n <= doc.numPages; n += 1) {
      onPage(n, doc.numPages);
      const page = await doc.getPage(n);
      const content = await page.getTextContent();
      pages.push(uprightItems(content.items, page.getViewport({ scale: 1 }).transform));
      page.cleanup();
    }
    if (!pages.some((items) => items.some((item) => item.str.trim()))) {
      throw new PdfReadError('The PDF has no text to read (it may be a scan)');
    }
    return pages;
  } catch (err) {
    throw openError(err);
  } finally {
    await doc.destroy();
  }
}

const QUARTER_TURN = Math.PI / 2;

// Items in the page's own display space (the page's /Rotate applied), turned
// so that the direction most of the text runs in reads left to right; y grows
// upwards as in the PDF. Text running any other way (a margin note set
// sideways) is left out.
export function uprightItems(items, viewTransform) {
  const [m0, m1, m2, m3, m4, m5] = viewTransform;
  const placed = items
    .filter((item) => typeof item.str === 'string' && Array.isArray(item.transform))
    .map((item) => {
      const [a, b, c, d, e, f] = item.transform;
      const turn = Math.round(Math.atan2(m1 * a + m3 * b, m0 * a + m2 * b) / QUARTER_TURN);
      return {
        str: item.str,
        x: m0 * e + m2 * f + m4,
        yDown: m1 * e + m3 * f + m5,
        width: item.width ?? 0,
        height: item.height || Math.hypot(c, d),
        turn: ((turn % 4) + 4) % 4,
      };
    });
  const weight = [0, 0, 0, 0];
  for (const item of placed) weight[item.turn] += item.str.length;
  const turn = weight.indexOf(Math.max(...weight));
  const angle = -turn * QUARTER_TURN;
  const cos = Math.round(Math.cos(angle));
  const sin = Math.round(Math.sin(angle));
  return placed
    .filter((item) => item.turn === turn)
    .map(({ str, x, yDown, width, height }) => ({
      str,
      x: x * cos - yDown * sin,
      y: -(x * sin + yDown * cos),
      width,
      height,
    }));
}
