// The map editor's geometry, in image pixels: drawn zones kept or discarded,
// corners dragged in the zone's own axes, turns kept in [0, 360), wheel zoom
// within its bounds and anchored under the pointer, and screen points mapped
// through the SVG's screen matrix.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  anchoredScroll, finishedLinePoints, keepsDrawnZone, mapStatus, movedFields, pastClickSlop, resizedZone, rotatedZone,
  screenToImage, selectionToolbarPlace, spannedRect, zoneCentre, angleFrom, zoomAfterWheel,
} from '../../../editor/shell/location-map-editor/geometry.js';

const close = (actual, expected, what) => assert.ok(Math.abs(actual - expected) < 1e-6, `${what}: ${actual} ≠ ${expected}`);

test('a zone is kept only when both sides of the dragged rectangle exceed 6 pixels, whichever way it was dragged', () => {
  const cases = [
    [{ x: 10, y: 10 }, { x: 16, y: 50 }, false],
    [{ x: 10, y: 10 }, { x: 17, y: 17 }, true],
    [{ x: 50, y: 50 }, { x: 10, y: 20 }, true],
  ];
  for (const [from, to, kept] of cases) assert.equal(keepsDrawnZone(spannedRect(from, to)), kept, JSON.stringify({ from, to }));
  assert.deepEqual(spannedRect({ x: 50, y: 50 }, { x: 10, y: 20 }), { x: 10, y: 20, w: 40, h: 30 });
});

test('corners resize in the zone\'s own axes and stop at 20 × 20 with the opposite corner unmoved', () => {
  const zone = { x: 100, y: 100, w: 50, h: 40, rotation: 0 };
  const cases = [
    ['br', 10, 5, { x: 100, y: 100, w: 60, h: 45 }],
    ['tl', 10, 5, { x: 110, y: 105, w: 40, h: 35 }],
    ['tr', 10, 5, { x: 100, y: 105, w: 60, h: 35 }],
    ['bl', 10, 5, { x: 110, y: 100, w: 40, h: 45 }],
    ['tl', 200, 200, { x: 130, y: 120, w: 20, h: 20 }],
    ['br', -200, -200, { x: 100, y: 100, w: 20, h: 20 }],
  ];
  for (const [corner, dx, dy, expected] of cases) {
    assert.deepEqual(resizedZone({ corner, ...zone }, dx, dy), expected, `${corner} by ${dx}, ${dy}`);
  }
  // Turned by 90°, a screen drag downwards widens the zone.
  const turned = resizedZone({ corner: 'br', ...zone, rotation: 90 }, 0, 10);
  close(turned.w, 60, 'width');
  close(turned.h, 40, 'height');
});

test('a turn is measured about the zone\'s centre and kept within [0, 360)', () => {
  const zone = { x: 0, y: 0, w: 100, h: 100 };
  const centre = zoneCentre(zone);
  const at = (degrees) => ({ x: 50 + 40 * Math.cos((degrees * Math.PI) / 180), y: 50 + 40 * Math.sin((degrees * Math.PI) / 180) });
  const cases = [
    [30, 0, -40, 350],
    [0, 0, 90, 90],
    [350, 170, -160, 20],
  ];
  for (const [startRotation, from, to, expected] of cases) {
    const gesture = { centre, startAngle: angleFrom(centre, at(from)), startRotation };
    close(rotatedZone(gesture, at(to)), expected, `${startRotation}° turned from ${from}° to ${to}°`);
  }
});

test('the wheel zooms by e^(−0.012 × delta) within [0.25, 6], and a step that changes nothing is ignored', () => {
  close(zoomAfterWheel(1, 100), Math.exp(-1.2), 'one step out');
  assert.ok(Math.abs(zoomAfterWheel(1, 100) - 0.301) < 0.001);
  assert.equal(zoomAfterWheel(zoomAfterWheel(1, 100), 100), 0.25);
  assert.equal(zoomAfterWheel(5, -100), 6);
  assert.equal(zoomAfterWheel(0.25, 100), null);
  assert.equal(zoomAfterWheel(1, 0.01), null);
});

test('zooming keeps the content point under the pointer in place', () => {
  const pointer = { x: 120, y: 80 };
  const scroll = { left: 30, top: 10 };
  const next = anchoredScroll({ pointer, scroll, zoom: 1, next: 2 });
  assert.deepEqual(next, { left: 180, top: 100 });
  // The image point under the pointer: content offset / zoom, the same before and after.
  assert.equal((pointer.x + scroll.left) / 1, (pointer.x + next.left) / 2);
});

test('screen points map into image pixels through the inverse screen matrix', () => {
  // An image scaled by 0.5 and shifted by (40, 20) on screen, then one also turned by 90°.
  assert.deepEqual(screenToImage({ a: 0.5, b: 0, c: 0, d: 0.5, e: 40, f: 20 }, 90, 70), { x: 100, y: 100 });
  const turned = screenToImage({ a: 0, b: 1, c: -1, d: 0, e: 100, f: 0 }, 90, 20);
  close(turned.x, 20, 'x');
  close(turned.y, 10, 'y');
  assert.deepEqual(screenToImage(null, 5, 5), { x: 0, y: 0 });
});

test('a press becomes a move only 3 image pixels from its start; a move shifts every kind of annotation', () => {
  assert.equal(pastClickSlop({ x: 0, y: 0 }, { x: 2, y: 2 }), false);
  assert.equal(pastClickSlop({ x: 0, y: 0 }, { x: 3, y: 0 }), true);
  const cases = [
    [{ type: 'pin', x: 1, y: 2 }, { x: 11, y: 7 }],
    [{ type: 'line', points: [[0, 0], [5, 5]] }, { points: [[10, 5], [15, 10]] }],
    [{ type: 'callout', x: 1, y: 2, pointX: 50, pointY: 60 }, { x: 11, y: 7, pointX: 60, pointY: 65 }],
    [{ type: 'callout', x: 1, y: 2, pointX: null, pointY: null }, { x: 11, y: 7 }],
  ];
  for (const [start, expected] of cases) assert.deepEqual(movedFields(start, 10, 5), expected, start.type);
});

test('a line ends with the points placed before the following one: two clicks make a line, one makes nothing', () => {
  assert.deepEqual(finishedLinePoints([[0, 0], [10, 10], [12, 12]]), [[0, 0], [10, 10]]);
  assert.equal(finishedLinePoints([[0, 0], [3, 3]]), null);
});

test('the selection toolbar sits above the annotation, or under it when there is no room', () => {
  const box = { left: 100, top: 200 };
  const scroll = { left: 0, top: 50 };
  assert.deepEqual(selectionToolbarPlace({ left: 150, top: 300, bottom: 340 }, box, scroll), { left: 50, top: 106 });
  assert.deepEqual(selectionToolbarPlace({ left: 90, top: 160, bottom: 190 }, box, { left: 0, top: 0 }), { left: 4, top: -4 });
});

test('the section head counts annotations', () => {
  const cases = [
    [{ imageUrl: null, annotations: [] }, 'No map yet'],
    [{ imageUrl: 'data:', annotations: [] }, 'Image loaded — add annotations'],
    [{ imageUrl: 'data:', annotations: [{}] }, '1 annotation'],
    [{ imageUrl: 'data:', annotations: [{}, {}, {}] }, '3 annotations'],
  ];
  for (const [map, status] of cases) assert.equal(mapStatus(map), status);
});
