// The printed location map laid out by the real engine: a panorama keeps its
// proportions inside the fixed frame of the location's block.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { appTest } from './support/harness.js';
import { blankCsLocation } from '../../editor/model/record.js';
import { callSheetRecord } from './call-sheet-documents.js';
import { answerPanels, expectToast, pickMenu, zoomPreview } from './editor-actions.js';
import { pageImages } from './pdf-file.js';

const FRAME_HEIGHT_PX = 350;

// A small picture standing in for a 4000 × 1000 photo: the record's sizes,
// not the file's, set the map's proportions.
const PANORAMA = `data:image/svg+xml;base64,${Buffer.from(
  '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 10"><rect width="40" height="10" fill="#1D9E75"/></svg>',
).toString('base64')}`;

function sheetWithPanorama() {
  const sheet = callSheetRecord({ title: 'Harbour panorama' });
  sheet.location.day1[0].map = {
    imageUrl: PANORAMA,
    imageWidth: 4000,
    imageHeight: 1000,
    annotations: [{ id: 'an_1718000000000_gate1', type: 'pin', x: 2000, y: 500, color: '#E85A2C', label: 'Gate' }],
  };
  return sheet;
}

appTest('a panorama map fills the width of its frame and sits centred in its height', async (sandbox) => {
  sandbox.seedStore({ callsheet_app_v1: JSON.stringify(sheetWithPanorama()) });
  const app = await sandbox.launch();
  await app.waitUntil(() => document.querySelector('#paginated-preview .pdf-location-map svg image'), 'the preview shows the location map');
  await zoomPreview(app, '100 %');
  const geometry = await app.waitUntil(() => {
    const frame = document.querySelector('#paginated-preview .pdf-location-map');
    const image = frame?.querySelector('svg image');
    if (!image) return null;
    const rect = (el) => {
      const r = el.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    };
    return {
      frame: rect(frame),
      inner: { width: frame.clientWidth, height: frame.clientHeight, left: frame.clientLeft, top: frame.clientTop },
      image: rect(image),
      pin: frame.querySelectorAll('g.lm-anno[data-type="pin"]').length,
    };
  }, 'the preview shows the location map');
  const { frame, inner, image } = geometry;
  const near = (actual, expected, what) => assert.ok(Math.abs(actual - expected) < 1, `${what}: ${actual} vs ${expected}`);

  near(frame.height, FRAME_HEIGHT_PX, 'frame height');
  near(image.width, inner.width, 'the image spans the frame');
  near(image.height, inner.width / 4, 'the image keeps its 4:1 shape');
  const frameMiddle = frame.top + inner.top + inner.height / 2;
  near(image.top + image.height / 2, frameMiddle, 'the image is centred vertically');
  assert.equal(geometry.pin, 1, 'the annotation prints over the image');
  await app.quit();
});

// More maps than the preview keeps addresses for beyond those it shows.
const MANY_MAPS = 24;

const mapOfColour = (n) =>
  `data:image/svg+xml;base64,${Buffer.from(
    `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 10"><rect width="40" height="10" fill="#${String(n).padStart(6, '0')}"/></svg>`,
  ).toString('base64')}`;

appTest('a sheet with many location maps shows every one of them', async (sandbox) => {
  const sheet = callSheetRecord({ title: 'Many places' });
  sheet.location.day1 = Array.from({ length: MANY_MAPS }, (_, n) => ({
    ...blankCsLocation(),
    name: `Place ${n + 1}`,
    map: { imageUrl: mapOfColour(n), imageWidth: 400, imageHeight: 100, annotations: [] },
  }));
  sandbox.seedStore({ callsheet_app_v1: JSON.stringify(sheet) });
  const app = await sandbox.launch();
  const maps = "document.querySelectorAll('#paginated-preview .pdf-location-map svg image')";
  await app.waitUntil(`return ${maps}.length === ${MANY_MAPS}`, 'the preview shows every map');
  // The maps' own addresses are made once the pages are on the screen; the
  // preview is busy until they show.
  await app.waitUntil(
    `return !document.getElementById('paginated-preview').hasAttribute('aria-busy') &&
      [...${maps}].every((image) => image.getAttribute('href').startsWith('blob:'))`,
    'every map is shown by its own address',
  );
  const unreadable = await app.driver.executeAsyncScript(`
    const done = arguments[arguments.length - 1];
    const addresses = [...${maps}].map((image) => image.getAttribute('href'));
    Promise.all(addresses.map((address) => fetch(address).then(() => null, () => address)))
      .then((failed) => done(failed.filter(Boolean)));
  `);
  assert.deepEqual(unreadable, [], 'every map shown can still be read');
  await app.quit();
});

// A photo of `width` × `height` pixels, as an uncompressed bitmap.
function photoDataUrl(width, height) {
  const rowBytes = Math.ceil((width * 3) / 4) * 4;
  const file = Buffer.alloc(54 + rowBytes * height);
  file.write('BM');
  file.writeUInt32LE(file.length, 2);
  file.writeUInt32LE(54, 10);
  file.writeUInt32LE(40, 14);
  file.writeInt32LE(width, 18);
  file.writeInt32LE(height, 22);
  file.writeUInt16LE(1, 26);
  file.writeUInt16LE(24, 28);
  for (let i = 54; i < file.length; i++) file[i] = (i * 37) & 255;
  return `data:image/bmp;base64,${file.toString('base64')}`;
}

appTest('a PDF asked for as a sheet opens prints its map photo, which the pages show once they are on the screen', async (sandbox) => {
  const doc = join(sandbox.root, 'Harbour.tessaryn');
  const sheet = callSheetRecord({ title: 'Harbour photo' });
  sheet.location.day1[0].map = { imageUrl: photoDataUrl(40, 20), imageWidth: 40, imageHeight: 20, annotations: [] };
  writeFileSync(doc, JSON.stringify(sheet));
  const pdf = join(sandbox.root, 'Harbour.pdf');
  const app = await sandbox.launch();
  await answerPanels(app, [doc, pdf]);
  // Save as PDF is picked in the very task that reports the document opened.
  await app.run(() => {
    const toast = document.getElementById('toast');
    new MutationObserver((_, observer) => {
      if (!toast.textContent.startsWith('Opened')) return;
      observer.disconnect();
      window.mapWhenPicked = document.querySelector('#paginated-preview .pdf-location-map image')?.getAttribute('href');
      window.__tessarynHost.dispatch('menu', '"export_pdf"');
    }).observe(toast, { childList: true, characterData: true, subtree: true });
  });
  const toast = await expectToast(app, () => pickMenu(app, 'open'), /^(Saved PDF → |Couldn't save PDF)/, 120_000);
  assert.equal(toast, `Saved PDF → ${pdf}`);
  assert.match(await app.run(() => window.mapWhenPicked), /^data:image\/gif/, 'the map was still waiting when the PDF was asked for');
  assert.ok(pageImages(pdf).some(({ width, height }) => width === 40 && height === 20), JSON.stringify(pageImages(pdf)));
  await app.quit();
});
