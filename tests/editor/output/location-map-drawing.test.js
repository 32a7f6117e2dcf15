import { test } from 'node:test';
import assert from 'node:assert/strict';
import { lmFontSize, lmLabelWidth, lmNewId, lmTextOn } from '../../../editor/output/location-map/annotations.js';
import { lmAnnoToSvg, lmSmoothPath } from '../../../editor/output/location-map/drawing.js';

const NAVY = '#16264A';
const CREAM = '#FFF4E4';

// A 1440 × 900 map: fs 25, line stroke 17.5.
const loc = (width = 1440, height = 900) => ({ map: { imageUrl: 'data:image/png;base64,', imageWidth: width, imageHeight: height, annotations: [] } });

// Every tag of the markup, read strictly: a tag that is not plain
// name="value" attributes fails to parse, so injected markup shows.
const TAG = /<(\/?)([a-z]+)((?:\s[a-z][a-z0-9-]*="[^"<>]*")*)\s*(\/?)>/gy;

function elements(svg) {
  const found = [];
  const stack = [];
  TAG.lastIndex = 0;
  let at = 0;
  while (at < svg.length) {
    if (svg[at] !== '<') {
      const next = svg.indexOf('<', at);
      at = next < 0 ? svg.length : next;
      continue;
    }
    TAG.lastIndex = at;
    const match = TAG.exec(svg);
    assert.ok(match, `unreadable markup at: ${svg.slice(at, at + 60)}`);
    const [whole, closing, tag, attrText, selfClosing] = match;
    at += whole.length;
    if (closing) {
      assert.equal(stack.pop()?.tag, tag);
      continue;
    }
    const attrs = Object.fromEntries([...attrText.matchAll(/([a-z][a-z0-9-]*)="([^"]*)"/g)].map(([, name, value]) => [name, value]));
    const element = { tag, attrs, depth: stack.length, text: '' };
    found.push(element);
    if (!selfClosing) stack.push(element);
    const textEnd = svg.indexOf('<', at);
    if (tag === 'text') element.text = svg.slice(at, textEnd);
  }
  assert.equal(stack.length, 0, 'every element is closed');
  return found;
}

const draw = (a, options = {}) => lmAnnoToSvg(a, options.loc ?? loc(), options.forPdf ?? false, options.selectedId);
const byTag = (svg, tag) => elements(svg).filter((e) => e.tag === tag);
const numbers = (text) => text.trim().split(/[\s,]+/).map(Number);

test('sizes follow the image: font size, label width', () => {
  const fontSizes = [
    [1440, 900, 25],
    [300, 200, 14],
    [4000, 3000, 40],
    [0, 900, 25],
    [1440, 0, 22],
    [0, 0, 22],
    [Number.NaN, 900, 25],
  ];
  for (const [width, height, fs] of fontSizes) {
    assert.equal(lmFontSize(width, height), fs, `${width} × ${height}`);
    const [label] = byTag(draw({ type: 'text', x: 0, y: 0, label: 'A' }, { loc: loc(width, height) }), 'text');
    assert.equal(label.attrs['font-size'], String(fs), `drawn at ${width} × ${height}`);
  }
  assert.equal(lmLabelWidth('Gate', 25), 83);
  assert.equal(lmLabelWidth('', 25), 50);
  assert.match(lmNewId(), /^an_\d{13}_[a-z0-9]{5}$/);
});

test('text on a fill is navy on cream and cream on every other colour', () => {
  for (const [fill, ink] of [[CREAM, NAVY], ['#fff4e4', NAVY], ['#FFC93C', CREAM], ['#16264A', CREAM]]) {
    assert.equal(lmTextOn(fill), ink, fill);
    const [star, label] = byTag(draw({ type: 'pin', x: 5, y: 5, color: fill, label: 'Base' }), 'text');
    assert.deepEqual([star.text, star.attrs.fill, label.text, label.attrs.fill], ['★', ink, 'Base', ink], fill);
  }
});

test('a pin shows its label box only for a label that is not blank', () => {
  const plain = elements(draw({ type: 'pin', id: 'an_1', x: 100, y: 50, color: '#E85A2C', label: '   ' }));
  assert.equal(plain[0].attrs.transform, 'translate(100 50)');
  assert.deepEqual(plain.map((e) => e.tag), ['g', 'circle', 'text', 'rect']);
  const pinR = 0.95 * 25;
  assert.equal(Number(plain[3].attrs.width), 2 * pinR + 6, 'the outline hugs the pin alone');

  const labelled = elements(draw({ type: 'pin', id: 'an_1', x: 100, y: 50, color: '#E85A2C', label: 'Gate' }));
  const box = labelled.find((e) => e.tag === 'rect' && e.attrs.class !== 'lm-anno-outline');
  assert.equal(Number(box.attrs.width), 4 * 0.58 * 25 + 2 * 0.65 * 25);
  assert.ok(labelled.some((e) => e.tag === 'text' && e.text === 'Gate'));
});

test('selection marks the annotation and a zone grows handles, all turned with the zone', () => {
  const zone = { type: 'zone', id: 'an_z', x: 200, y: 100, w: 300, h: 120, rotation: 90, color: '#1D9E75', label: 'Unit base' };
  const selected = elements(draw(zone, { selectedId: 'an_z' }));
  const [group] = selected;
  assert.equal(group.attrs.class, 'lm-anno selected');
  assert.equal(group.attrs.transform, 'translate(200 100) rotate(90 150 60)');
  assert.ok(selected.slice(1).every((e) => e.depth > 0), 'everything is drawn inside the rotated group');
  assert.ok(selected.some((e) => e.tag === 'text' && e.text === 'Unit base'), 'the label bar turns with the zone');
  const hr = Math.max(10, 0.6 * 25);
  const handles = selected.filter((e) => e.attrs.class === 'lm-handle').map((e) => [e.attrs['data-handle'], Number(e.attrs.cx), Number(e.attrs.cy)]);
  assert.deepEqual(handles, [['tl', 0, 0], ['tr', 300, 0], ['bl', 0, 120], ['br', 300, 120], ['rotate', 150, -4 * hr]]);
  assert.equal(selected.filter((e) => e.attrs.class === 'lm-handle-grab').length, 5);
  assert.equal(selected.at(-1).attrs.class, 'lm-anno-outline');
  assert.equal(selected.at(-1).attrs.visibility, undefined, 'the outline shows');

  for (const [why, options] of [['another selection', { selectedId: 'an_other' }], ['print', { selectedId: 'an_z', forPdf: true }]]) {
    const plain = elements(draw(zone, options));
    assert.equal(plain[0].attrs.class, 'lm-anno', why);
    assert.ok(!plain.some((e) => /lm-handle/.test(e.attrs.class ?? '')), why);
    assert.equal(plain.at(-1).attrs.visibility, 'hidden', why);
  }
});

test('an arrowhead is 0.32 of a short arrow and 2.8 strokes on a long one', () => {
  const stroke = 0.7 * 25;
  const cases = [
    ['short', [[0, 0], [10, 0]], 3.2],
    ['long', [[40, 500], [40, 0]], 2.8 * stroke],
    ['bent', [[0, 0], [300, 300], [300, 0]], 2.8 * stroke],
  ];
  for (const [name, points, ah] of cases) {
    const [polygon] = byTag(draw({ type: 'line', points, arrow: true, label: '' }), 'polygon');
    const [tx, ty, ax, ay, bx, by] = numbers(polygon.attrs.points);
    const [lastX, lastY] = points.at(-1);
    assert.deepEqual([tx, ty], [lastX, lastY], `${name}: the tip is on the last point`);
    assert.ok(Math.abs(Math.hypot((ax + bx) / 2 - tx, (ay + by) / 2 - ty) - ah) < 0.02, `${name}: head length`);
    assert.ok(Math.abs(Math.hypot(ax - bx, ay - by) - 1.2 * ah) < 0.02, `${name}: head width`);
  }
  assert.equal(byTag(draw({ type: 'line', points: [[0, 0], [10, 0]] }), 'polygon').length, 0);
});

test('a smooth line is straight through two points and a curve through every one of three or more', () => {
  assert.equal(lmSmoothPath([[10, 20], [30, 40]]), 'M 10 20 L 30 40');
  assert.equal(lmSmoothPath([[10, 20]]), '');
  const points = [[0, 0], [60, 30], [120, 0], [180, 60], [240, 10]];
  const d = lmSmoothPath(points);
  const segments = d.split('C').slice(1).map(numbers);
  assert.deepEqual(numbers(d.split('C')[0].slice(1)), points[0]);
  assert.deepEqual(segments.map((s) => s.slice(4)), points.slice(1), 'each curve ends on the next point');
  assert.deepEqual(segments[0].slice(0, 2), [10, 5], 'the first curve leaves along the first chord');
  assert.deepEqual(segments[1].slice(0, 4), [80, 30, 100, -5], 'inner control points follow the neighbours on both sides');

  const drawn = byTag(draw({ type: 'line', points, smooth: true }), 'path').map((p) => p.attrs.d);
  assert.deepEqual(drawn, [d, d, d], 'hit area, stroke and outline follow the curve');
});

test('a callout leader runs from the box edge to its point', () => {
  const fs = 25;
  const w = Math.max(3 * fs, 5 * 0.58 * fs + 1.3 * fs);
  const h = 0.9 * fs + 2 * 1.25 * fs;
  const svg = draw({ type: 'callout', x: 100, y: 100, pointX: 600, pointY: 100 + h / 2, label: 'Parks\nhere', color: '#C42E78' });
  const [leader] = byTag(svg, 'line');
  assert.ok(Math.abs(Number(leader.attrs.x1) - (100 + w)) < 0.02);
  assert.deepEqual([leader.attrs.x2, leader.attrs.y2], ['600', String(Math.round((100 + h / 2) * 100) / 100)]);
  assert.deepEqual(byTag(svg, 'text').map((t) => t.text), ['Parks', 'here']);
  assert.equal(byTag(draw({ type: 'callout', x: 0, y: 0, pointX: null, pointY: null, label: '' }), 'line').length, 0);
});

test('nothing is drawn for an unknown type, a missing map or a line of one point', () => {
  assert.equal(draw({ type: 'arrow', x: 1, y: 1 }), '');
  assert.equal(draw({ type: 'toString' }), '');
  assert.equal(lmAnnoToSvg({ type: 'pin', x: 1, y: 1 }, {}, true), '');
  assert.equal(lmAnnoToSvg({ type: 'pin', x: 1, y: 1 }, null, true), '');
  assert.equal(draw({ type: 'line', points: [[1, 1]] }), '');
  assert.equal(draw({ type: 'line', points: 'M 0 0' }), '');
});

test('hostile labels, colours and ids and corrupt numbers stay inert', () => {
  const hostile = '"><script>alert(1)</script><g onload="alert(1)';
  const fields = { id: hostile, label: hostile, color: 'red" onclick="alert(1)', x: 'x', y: undefined, w: Number.NaN, h: Infinity, rotation: '90' };
  const annotations = [
    { type: 'pin', ...fields },
    { type: 'zone', ...fields },
    { type: 'callout', ...fields, pointX: 5, pointY: Number.NaN },
    { type: 'text', ...fields, color: '#fff;fill:url(javascript:x)' },
    { type: 'line', ...fields, points: [[0, 'a'], [null, 4], [Number.NaN]], arrow: true, smooth: true },
  ];
  for (const a of annotations) {
    const svg = draw(a, { selectedId: hostile });
    assert.doesNotMatch(svg, /<script|NaN|Infinity/, a.type);
    const drawn = elements(svg);
    assert.ok(drawn.every((e) => Object.keys(e.attrs).every((name) => !name.startsWith('on'))), a.type);
    assert.ok(drawn.some((e) => e.attrs.fill === '#E85A2C' || e.attrs.stroke === '#E85A2C'), `${a.type} falls back to the first colour`);
    assert.ok(!drawn.some((e) => /red|url/.test(`${e.attrs.fill}${e.attrs.stroke}`)), a.type);
    assert.equal(drawn[0].attrs['data-id'], '&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;&lt;g onload=&quot;alert(1)', a.type);
  }
});
