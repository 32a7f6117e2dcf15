import { test } from 'node:test';
import assert from 'node:assert/strict';
import { esc } from '../../../editor/model/escape.js';
import { lmLocationMapPdfSvg } from '../../../editor/output/location-map/printed-map.js';

const IMAGE = 'data:image/svg+xml,<svg xmlns="http://www.w3.org/2000/svg"/>';

const located = (map) => ({ id: 'cl_1', name: 'Pier 4', map });

test('a map without an image or without a size prints nothing, not even the frame', () => {
  const cases = [
    ['no location', null],
    ['no map', { id: 'cl_1' }],
    ['no image', located({ imageUrl: null, imageWidth: 4000, imageHeight: 1000, annotations: [] })],
    ['zero width', located({ imageUrl: IMAGE, imageWidth: 0, imageHeight: 1000, annotations: [] })],
    ['zero height', located({ imageUrl: IMAGE, imageWidth: 4000, imageHeight: 0, annotations: [] })],
    ['a size that is no number', located({ imageUrl: IMAGE, imageWidth: Number.NaN, imageHeight: 1000, annotations: [] })],
    ['an address that is no image', located({ imageUrl: 'javascript:alert(1)', imageWidth: 4000, imageHeight: 1000, annotations: [] })],
  ];
  for (const [name, loc] of cases) assert.equal(lmLocationMapPdfSvg(loc), '', name);
});

test('the printed map is the image at its natural size with every annotation drawn for print', () => {
  const loc = located({
    imageUrl: IMAGE,
    imageWidth: 4000,
    imageHeight: 1000,
    annotations: [
      { id: 'an_1', type: 'zone', x: 10, y: 10, w: 400, h: 200, color: '#1D9E75', label: 'Unit base' },
      { id: 'an_2', type: 'pin', x: 600, y: 300, color: '#E85A2C', label: 'Gate' },
      { id: 'an_3', type: 'line', points: [[0, 0], [900, 500]], arrow: true, color: '#16264A', label: '' },
    ],
  });
  const html = lmLocationMapPdfSvg(loc);
  const frame = html.match(/^<div class="pdf-location-map"><svg ([^>]*)><image ([^>]*)\/>(.*)<\/svg><\/div>$/);
  assert.ok(frame, html.slice(0, 200));
  const [, svgAttrs, imageAttrs, drawing] = frame;
  assert.match(svgAttrs, /viewBox="0 0 4000 1000" preserveAspectRatio="xMidYMid meet" width="100%" height="100%"/);
  assert.equal(imageAttrs, `href="${esc(IMAGE)}" width="4000" height="1000" preserveAspectRatio="none"`);
  const groups = [...drawing.matchAll(/<g class="([^"]*)" data-id="([^"]*)"/g)].map(([, cls, id]) => `${cls} ${id}`);
  assert.deepEqual(groups, ['lm-anno an_1', 'lm-anno an_2', 'lm-anno an_3'], 'drawn in list order, none selected');
  assert.doesNotMatch(drawing, /lm-handle/);
  assert.equal(drawing.match(/class="lm-anno-outline"[^>]*visibility="hidden"/g).length, 3, 'no outline shows');
});

test('the printed map heals a partial map record first', () => {
  const loc = located({ imageUrl: IMAGE, imageWidth: 800, imageHeight: 600 });
  assert.match(lmLocationMapPdfSvg(loc), /viewBox="0 0 800 600"/);
  assert.deepEqual(loc.map.annotations, []);
});
