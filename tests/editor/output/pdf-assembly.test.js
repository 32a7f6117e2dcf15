import { test } from 'node:test';
import assert from 'node:assert/strict';
import * as PDFLib from 'pdf-lib';
import { PDF_A4_H_PX, PDF_A4_W_PX, startSheetPdf } from '../../../editor/output/pdf-assembly.js';
import { _attachLinkAnnotations, isExportableLink, linkAnnotationRect } from '../../../editor/output/pdf-links.js';

const { PDFDocument, PDFDict, PDFName, decodePDFRawStream } = PDFLib;

// A one-page PDF as the host's capture returns it, of the given size in points.
async function capture(width, height) {
  const doc = await PDFDocument.create();
  doc.addPage([width, height]).drawText(`${width}x${height}`, { x: 10, y: 10 });
  return doc.save();
}

async function noPageCapture() {
  return (await PDFDocument.create()).save({ addDefaultPage: false });
}

function drawnPages(doc) {
  return doc.getPages().map((page) => {
    const xobjects = page.node.Resources().lookup(PDFName.of('XObject'), PDFDict);
    const [[, ref]] = xobjects.entries();
    const bbox = doc.context.lookup(ref).dict.get(PDFName.of('BBox')).asArray().map((n) => n.asNumber());
    const streams = page.node.Contents().asArray().map((r) => doc.context.lookup(r));
    const ops = streams.map((s) => Buffer.from(decodePDFRawStream(s).decode()).toString()).join('\n');
    return { size: page.getSize(), bbox, ops };
  });
}

function annotations(doc, pageIndex) {
  const annots = doc.getPage(pageIndex).node.Annots();
  if (!annots) return [];
  return annots.asArray().map((ref) => {
    const annot = doc.context.lookup(ref, PDFDict);
    const action = annot.lookup(PDFName.of('A'), PDFDict);
    return {
      type: annot.get(PDFName.of('Type')).toString(),
      subtype: annot.get(PDFName.of('Subtype')).toString(),
      rect: annot.lookup(PDFName.of('Rect')).asArray().map((n) => n.asNumber()),
      border: annot.lookup(PDFName.of('Border')).asArray().map((n) => n.asNumber()),
      action: action.get(PDFName.of('S')).toString(),
      uri: action.lookup(PDFName.of('URI')).decodeText(),
    };
  });
}

test('each capture becomes one 794 x 1122 page in order, hung from the top edge', async () => {
  const sheet = await startSheetPdf(PDFLib);
  const added = [];
  added.push(await sheet.addCapture(await capture(794, 1122)));
  added.push(await sheet.addCapture(await capture(794, 600)));
  added.push(await sheet.addCapture(await noPageCapture()));
  added.push(await sheet.addCapture(await capture(900, 1300)));
  assert.deepEqual(added, [true, true, false, true]);

  const pages = drawnPages(await PDFDocument.load(await sheet.finish()));
  assert.deepEqual(
    pages.map((p) => p.size),
    Array(3).fill({ width: PDF_A4_W_PX, height: PDF_A4_H_PX }),
  );
  assert.deepEqual(
    pages.map((p) => p.bbox),
    [[0, 0, 794, 1122], [0, 0, 794, 600], [0, 0, 900, 1300]],
  );
  // A short capture leaves white space below it; a tall one is squeezed to the page.
  assert.match(pages[1].ops, /^1 0 0 1 0 522 cm$/m);
  assert.match(pages[2].ops, /^0\.882\d* 0 0 0\.863\d* 0 0 cm$/m, 'scaled to 794/900 by 1122/1300');
});

test('no capture with a page gives no document', async () => {
  const sheet = await startSheetPdf(PDFLib);
  await sheet.addCapture(await noPageCapture());
  assert.equal(await sheet.finish(), null);
});

test('links become URI link annotations over their place on the page, y counted from the bottom', async () => {
  const sheet = await startSheetPdf(PDFLib);
  const maps = { url: 'https://maps.example.com/?q=Pier%204', x: 120.5, y: 300, w: 96, h: 14 };
  const mail = { url: 'mailto:unit@example.com', x: 0, y: 1100, w: 50, h: 22 };
  await sheet.addCapture(await capture(794, 1122), [maps, mail]);
  await sheet.addCapture(await capture(794, 1122));
  const doc = await PDFDocument.load(await sheet.finish());

  assert.deepEqual(annotations(doc, 0), [
    { type: '/Annot', subtype: '/Link', rect: [120.5, 808, 216.5, 822], border: [0, 0, 0], action: '/URI', uri: maps.url },
    { type: '/Annot', subtype: '/Link', rect: [0, 0, 50, 22], border: [0, 0, 0], action: '/URI', uri: mail.url },
  ]);
  assert.deepEqual(annotations(doc, 1), []);
});

test('links join annotations a page already has', async () => {
  const doc = await PDFDocument.create();
  const page = doc.addPage([794, 1122]);
  _attachLinkAnnotations(doc, page, [{ url: 'https://a.example', x: 0, y: 0, w: 1, h: 1 }], 1122, PDFLib);
  _attachLinkAnnotations(doc, page, [{ url: 'https://b.example', x: 0, y: 0, w: 1, h: 1 }], 1122, PDFLib);
  assert.deepEqual(annotations(doc, 0).map((a) => a.uri), ['https://a.example', 'https://b.example']);
});

test('a failing annotation is logged and the page goes on without links', (t) => {
  const warn = t.mock.method(console, 'warn', () => {});
  const brokenPage = { node: { lookup: () => { throw new Error('broken page'); } } };
  assert.doesNotThrow(() => _attachLinkAnnotations({ context: {} }, brokenPage, [{ url: 'https://a.example' }], 1122, PDFLib));
  assert.equal(warn.mock.calls[0].arguments[0], "Couldn't attach link annotations");
});

test('the annotation rectangle flips the y axis of a CSS box', () => {
  const cases = [
    [{ x: 0, y: 0, w: 794, h: 1122 }, 1122, [0, 0, 794, 1122]],
    [{ x: 10, y: 20, w: 30, h: 40 }, 1122, [10, 1062, 40, 1102]],
    [{ x: 10, y: 20, w: 30, h: 40 }, 100, [10, 40, 40, 80]],
  ];
  for (const [ref, pageH, expected] of cases) assert.deepEqual(linkAnnotationRect(ref, pageH), expected);
});

test('only visible web, mail and telephone links are exported', () => {
  const cases = [
    ['https://maps.example.com', 10, 10, true],
    ['HTTP://maps.example.com', 10, 10, true],
    ['mailto:a@example.com', 10, 10, true],
    ['TEL:+61400000000', 10, 10, true],
    ['tessaryn://app/maps.example.com', 10, 10, false],
    ['javascript:alert(1)', 10, 10, false],
    ['ftp://example.com', 10, 10, false],
    ['https://maps.example.com', 0, 10, false],
    ['https://maps.example.com', 10, 0, false],
  ];
  for (const [url, w, h, expected] of cases) assert.equal(isExportableLink({ url, x: 0, y: 0, w, h }), expected, `${url} ${w}x${h}`);
});
