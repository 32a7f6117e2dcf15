import { test } from 'node:test';
import assert from 'node:assert/strict';
import * as PDFLib from 'pdf-lib';
import { PDF_A4_H_PX, PDF_A4_W_PX, assembleSheetPdf } from '../../../editor/output/pdf-assembly.js';
import { _attachLinkAnnotations, isExportableLink, linkAnnotationRect } from '../../../editor/output/pdf-links.js';

const { PDFDocument, PDFDict, PDFName, decodePDFRawStream } = PDFLib;

const A4 = [PDF_A4_W_PX, PDF_A4_H_PX];

// A capture as the host's print returns it: one 794 x 1122 point page per
// preview page, each showing its own label.
async function capture(pageCount) {
  const doc = await PDFDocument.create();
  for (let i = 1; i <= pageCount; i++) doc.addPage(A4).drawText(`page ${i}`, { x: 10, y: 10 });
  return doc.save();
}

async function noPageCapture() {
  return (await PDFDocument.create()).save({ addDefaultPage: false });
}

function drawnPages(doc) {
  return doc.getPages().map((page) => {
    const streams = page.node.Contents().asArray().map((r) => doc.context.lookup(r));
    const ops = streams.map((s) => Buffer.from(decodePDFRawStream(s).decode()).toString()).join('\n');
    // pdf-lib writes the text of a standard font as hex.
    const hex = ops.match(/<([0-9A-F]+)> Tj/)?.[1];
    return { size: page.getSize(), label: hex && Buffer.from(hex, 'hex').toString() };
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

test('the printed pages become the pages of the document, in order, as printed', async () => {
  const pages = drawnPages(await PDFDocument.load(await assembleSheetPdf(await capture(3), [[], [], []], PDFLib)));
  assert.deepEqual(pages, [
    { size: { width: 794, height: 1122 }, label: 'page 1' },
    { size: { width: 794, height: 1122 }, label: 'page 2' },
    { size: { width: 794, height: 1122 }, label: 'page 3' },
  ]);
});

test('only as many pages as the preview has are taken, and no more than were printed', async () => {
  const fewer = await PDFDocument.load(await assembleSheetPdf(await capture(3), [[], []], PDFLib));
  assert.deepEqual(drawnPages(fewer).map((p) => p.label), ['page 1', 'page 2']);
  const short = await PDFDocument.load(await assembleSheetPdf(await capture(1), [[], [], []], PDFLib));
  assert.deepEqual(drawnPages(short).map((p) => p.label), ['page 1']);
});

test('a capture without pages gives no document', async () => {
  assert.equal(await assembleSheetPdf(await noPageCapture(), [[]], PDFLib), null);
});

test('a font the printed pages share is in the document once', async () => {
  const printed = await PDFDocument.create();
  const font = await printed.embedFont(PDFLib.StandardFonts.Helvetica);
  for (let i = 0; i < 3; i++) printed.addPage(A4).drawText(`page ${i + 1}`, { x: 10, y: 10, font });
  const doc = await PDFDocument.load(await assembleSheetPdf(await printed.save(), [[], [], []], PDFLib));
  const fonts = doc.getPages().map((page) => page.node.Resources().lookup(PDFName.of('Font'), PDFDict).values()[0].toString());
  assert.equal(new Set(fonts).size, 1, fonts.join(' '));
});

// A printed page drawing with fonts whose programs are given: the same
// program may come several times, as WebKit's print embeds it for every size.
async function captureWithFonts(programs) {
  const doc = await PDFDocument.create();
  const page = doc.addPage(A4);
  const fonts = programs.map((bytes, i) => {
    const program = doc.context.register(doc.context.stream(bytes, { Length1: bytes.length }));
    const descriptor = doc.context.register(doc.context.obj({ Type: 'FontDescriptor', FontName: `F${i}`, FontFile2: program }));
    return doc.context.register(doc.context.obj({ Type: 'Font', Subtype: 'TrueType', BaseFont: `F${i}`, FontDescriptor: descriptor }));
  });
  fonts.forEach((font, i) => page.node.setFontDictionary(PDFName.of(`F${i}`), font));
  return doc.save();
}

function fontPrograms(doc) {
  const fonts = doc.getPage(0).node.Resources().lookup(PDFName.of('Font'), PDFDict);
  return fonts.values().map((font) => {
    const descriptor = doc.context.lookup(font, PDFDict).lookup(PDFName.of('FontDescriptor'), PDFDict);
    return descriptor.get(PDFName.of('FontFile2')).toString();
  });
}

test('a font program printed several times is kept once', async () => {
  const regular = Uint8Array.from({ length: 5000 }, (_, i) => i % 251);
  const bold = Uint8Array.from({ length: 5000 }, (_, i) => i % 241);
  const doc = await PDFDocument.load(await assembleSheetPdf(await captureWithFonts([regular, bold, regular, regular]), [[]], PDFLib));
  const [first, second, third, fourth] = fontPrograms(doc);
  assert.equal(third, first);
  assert.equal(fourth, first);
  assert.notEqual(second, first);
  const programs = [...doc.context.enumerateIndirectObjects()].filter(([, object]) => object.dict?.has(PDFName.of('Length1')));
  assert.equal(programs.length, 2);
});

test('links become URI link annotations over their place on the page, y counted from the bottom', async () => {
  const maps = { url: 'https://maps.example.com/?q=Pier%204', x: 120.5, y: 300, w: 96, h: 14 };
  const mail = { url: 'mailto:unit@example.com', x: 0, y: 1100, w: 50, h: 22 };
  const doc = await PDFDocument.load(await assembleSheetPdf(await capture(2), [[maps, mail], []], PDFLib));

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
