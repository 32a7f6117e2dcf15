import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  ACTUAL_SIZE,
  DEFAULT_ZOOM,
  FIT_PAGE,
  FIT_WIDTH,
  PAGE_GUTTER_PX,
  PAGE_HEIGHT_PX,
  PAGE_WIDTH_PX,
  percentLabel,
  scaleFor,
  settingFromText,
  zoomForKey,
  zoomedIn,
  zoomedOut,
} from '../../../editor/output/zoom-levels.js';

const fixed = (scale) => ({ mode: 'scale', scale });
// The preview pane of a 1400 × 900 window at the default split.
const PANE = { width: 546, height: 900 };

test('a page fitted to the pane leaves a gutter each side, and fit page also fits its height', () => {
  const widthFit = scaleFor(FIT_WIDTH, PANE);
  assert.ok(Math.abs(widthFit * PAGE_WIDTH_PX + 2 * PAGE_GUTTER_PX - PANE.width) < 1e-9);
  assert.equal(DEFAULT_ZOOM, FIT_WIDTH);

  const wide = { width: 1600, height: 700 };
  const pageFit = scaleFor(FIT_PAGE, wide);
  assert.ok(Math.abs(pageFit * PAGE_HEIGHT_PX + 2 * PAGE_GUTTER_PX - wide.height) < 1e-9, 'a wide pane: the height decides');
  assert.equal(scaleFor(FIT_PAGE, PANE), widthFit, 'a narrow pane: the width decides');

  for (const [setting, pane, scale] of [
    [FIT_WIDTH, { width: 40, height: 500 }, 0.25],
    [FIT_WIDTH, { width: 9000, height: 500 }, 4],
    [fixed(9), PANE, 4],
    [ACTUAL_SIZE, PANE, 1],
  ]) {
    assert.equal(scaleFor(setting, pane), scale, `${setting.mode} in ${pane.width} px`);
  }
});

test('zooming in and out moves to the next step from the scale shown, and stops at the ends', () => {
  for (const [setting, inTo, outTo] of [
    [ACTUAL_SIZE, 1.1, 0.9],
    [fixed(0.67), 0.75, 0.5],
    [FIT_WIDTH, 0.67, 0.5], // 0.657 at this pane
    [fixed(0.25), 0.33, 0.25],
    [fixed(4), 4, 3],
  ]) {
    assert.deepEqual(zoomedIn(setting, PANE), fixed(inTo), `in from ${JSON.stringify(setting)}`);
    assert.deepEqual(zoomedOut(setting, PANE), fixed(outTo), `out from ${JSON.stringify(setting)}`);
  }
  const onAStep = { width: PAGE_WIDTH_PX * 0.75 + 2 * PAGE_GUTTER_PX + 0.5, height: 900 };
  assert.deepEqual(zoomedIn(FIT_WIDTH, onAStep), fixed(0.8), 'a fit that sits on a step moves past it');
});

test('the zoom keys are Ctrl with plus, minus and 0; anything else is left alone', () => {
  const key = (k, mods = {}) => zoomForKey({ key: k, ctrlKey: true, altKey: false, metaKey: false, ...mods }, ACTUAL_SIZE, PANE);
  assert.deepEqual(key('+'), fixed(1.1));
  assert.deepEqual(key('='), fixed(1.1));
  assert.deepEqual(key('-'), fixed(0.9));
  assert.deepEqual(zoomForKey({ key: '0', ctrlKey: true }, FIT_WIDTH, PANE), ACTUAL_SIZE);
  for (const [k, mods] of [['+', { ctrlKey: false }], ['0', { altKey: true }], ['-', { metaKey: true }], ['p', {}]]) {
    assert.equal(key(k, mods), null, `${k} ${JSON.stringify(mods)}`);
  }
});

test('a stored setting is read back, and anything else gives the default', () => {
  for (const setting of [FIT_WIDTH, FIT_PAGE, ACTUAL_SIZE, fixed(1.5)]) {
    assert.deepEqual(settingFromText(JSON.stringify(setting)), setting);
  }
  assert.deepEqual(settingFromText('{"mode":"scale","scale":50}'), fixed(4), 'clamped');
  for (const text of [null, '', 'fit', '{"mode":"scale","scale":"2"}', '{"mode":"huge"}', '[]']) {
    assert.equal(settingFromText(text), DEFAULT_ZOOM, String(text));
  }
});

test('scales read as whole percentages', () => {
  assert.deepEqual([0.657, 1, 1.25, 0.333].map(percentLabel), ['66 %', '100 %', '125 %', '33 %']);
});
