// Reading an exported PDF: page sizes (pdfinfo), text and word boxes
// (pdftotext), images (pdfimages), link annotations (pdf-lib).
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { PDFDict, PDFDocument, PDFName } from 'pdf-lib';

export function pageSizes(path) {
  const { Pages } = Object.fromEntries(
    execFileSync('pdfinfo', [path], { encoding: 'utf8' })
      .split('\n')
      .map((line) => line.split(/:\s+/)),
  );
  const info = execFileSync('pdfinfo', ['-f', '1', '-l', Pages, path], { encoding: 'utf8' });
  return [...info.matchAll(/^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/gm)].map(([, w, h]) => [Number(w), Number(h)]);
}

export function pageTexts(path) {
  return execFileSync('pdftotext', ['-layout', path, '-'], { encoding: 'utf8' }).split('\f').slice(0, -1);
}

// Every image drawn, with its page and its size in pixels.
export function pageImages(path) {
  const rows = execFileSync('pdfimages', ['-list', path], { encoding: 'utf8' }).split('\n').slice(2);
  return rows.filter((row) => row.trim()).map((row) => {
    const [page, , , width, height] = row.trim().split(/\s+/);
    return { page: Number(page), width: Number(width), height: Number(height) };
  });
}

// Every word with its box, y from the top of the page, in points.
export function words(path, pageNumber) {
  const html = execFileSync('pdftotext', ['-bbox', '-f', String(pageNumber), '-l', String(pageNumber), path, '-'], {
    encoding: 'utf8',
  });
  return [...html.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<\/word>/g)].map(
    ([, xMin, yMin, xMax, yMax, text]) => ({ text, xMin: +xMin, yMin: +yMin, xMax: +xMax, yMax: +yMax }),
  );
}

// Link annotations of every page: [{ page, uri, rect }], rect in PDF points.
export async function linkAnnotations(path) {
  const doc = await PDFDocument.load(readFileSync(path));
  return doc.getPages().flatMap((page, index) =>
    (page.node.Annots()?.asArray() ?? []).map((ref) => {
      const annot = doc.context.lookup(ref, PDFDict);
      return {
        page: index + 1,
        subtype: annot.get(PDFName.of('Subtype')).toString(),
        uri: annot.lookup(PDFName.of('A'), PDFDict).lookup(PDFName.of('URI')).decodeText(),
        rect: annot.lookup(PDFName.of('Rect')).asArray().map((n) => n.asNumber()),
      };
    }),
  );
}
