// The map editor on a real location card, driven with the real mouse and
// keyboard through the X server: every tool draws, a pin moves, a zone turns
// and resizes by its handles, a callout is relabelled, Backspace deletes and
// the undo keys bring it back; what is saved, what the editor shows and what
// the sheet prints agree. A PNG put on the X clipboard pastes into the map.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { appTest } from './support/harness.js';
import { activeSheet } from './support/store-file.js';
import { pngImage } from './support/png-image.js';
import { expectToast, pointIn, pressKeysIn, realMouse, windowTitle } from './editor-actions.js';

const LOC_ID = 'cl_1718000000000_pier4';
const IMAGE = { width: 900, height: 600 };

function sheetWithMap(map) {
  return {
    id: 'cs_1718000000000_quay1',
    name: 'Quayside stills',
    days: [{ id: 1, label: 'Day 1' }],
    activeDayId: 1,
    activeLocationDayId: 1,
    location: { day1: [{ id: LOC_ID, name: 'Pier 4', address: '4 Quay Road', map }] },
  };
}

const noImage = () => ({ imageUrl: null, imageWidth: 0, imageHeight: 0, annotations: [] });
const withImage = () => ({
  imageUrl: `data:image/png;base64,${pngImage(IMAGE.width, IMAGE.height).toString('base64')}`,
  imageWidth: IMAGE.width,
  imageHeight: IMAGE.height,
  annotations: [],
});

// Waits until a page function given these arguments returns something truthy.
const waitWith = (app, fn, args, what) => app.waitUntil(`return (${fn})(...${JSON.stringify(args)})`, what);

async function launchWithMap(sandbox, map) {
  sandbox.seedStore({ callsheet_app_v1: JSON.stringify(sheetWithMap(map)) });
  const app = await sandbox.launch();
  await waitWith(app, (id) => document.querySelector(`.loc-map-slot[data-loc-id="${id}"] .loc-map-head`), [LOC_ID], 'the map section');
  await app.run((id) => {
    document.querySelector(`.loc-map-slot[data-loc-id="${id}"] .loc-map-head`).click();
    document.querySelector(`.loc-map-slot[data-loc-id="${id}"]`).scrollIntoView({ block: 'start' });
  }, LOC_ID);
  return app;
}

// The annotations as the editor draws them: type, id and the drawn position.
const editorAnnotations = (app) =>
  app.run((id) => [...document.querySelectorAll(`#lm-svg-${id} .lm-annotations > .lm-anno`)].map((g) => ({ id: g.dataset.id, type: g.dataset.type })), LOC_ID);
const printedAnnotations = (app) =>
  app.run(() => [...document.querySelectorAll('#paginated-preview .pdf-location-map .lm-anno')].map((g) => ({ id: g.dataset.id, type: g.dataset.type })));

// The viewport point of an image pixel, through the canvas's screen matrix.
function imagePoint(app, x, y) {
  return app.run(
    (id, px, py) => {
      const svg = document.getElementById(`lm-svg-${id}`);
      const point = new DOMPoint(px, py).matrixTransform(svg.getScreenCTM());
      return [point.x, point.y];
    },
    LOC_ID,
    x,
    y,
  );
}

const useTool = (app, tool) => app.run((key) => document.querySelector(`.lm-tool[data-tool="${key}"]`).click(), tool);

async function clickAt(app, mouse, x, y) {
  mouse.click(...(await imagePoint(app, x, y)));
}

async function dragImage(app, mouse, from, to) {
  mouse.pressAndMove(await imagePoint(app, ...from), await imagePoint(app, ...to));
  mouse.up();
}

async function dragHandle(app, mouse, handle, by) {
  const from = await pointIn(app, `#lm-svg-${LOC_ID} .lm-anno.selected .lm-handle-grab[data-handle="${handle}"]`);
  const scale = await app.run((id) => document.getElementById(`lm-svg-${id}`).getScreenCTM().a, LOC_ID);
  mouse.pressAndMove(from, [from[0] + by[0] * scale, from[1] + by[1] * scale]);
  mouse.up();
}

async function countIs(app, n, when) {
  await waitWith(app, (id, count) => document.querySelectorAll(`#lm-svg-${id} .lm-annotations > .lm-anno`).length === count, [LOC_ID, n], `${n} annotations ${when}`)
    .catch(async (err) => assert.fail(`${err.message}; the map shows ${JSON.stringify(await editorAnnotations(app))}`));
}

async function typeLabel(app, keys) {
  await app.waitUntil(() => document.activeElement?.classList.contains('lm-label-input'), 'the label field');
  await press(app, [...keys, 'Return']);
  await app.waitUntil(() => !document.querySelector('.lm-label-input'), 'the label field to close');
}

// The title changes once the sheet is edited, so the window is found anew each time.
const press = async (app, keys) => pressKeysIn(await windowTitle(app), keys);

const letters = (text) => [...text].map((c) => (c === ' ' ? 'space' : c));

appTest('every tool draws on the real canvas; moves, turns, resizes, relabels, deletions and undo reach the saved and printed map', async (sandbox) => {
  const app = await launchWithMap(sandbox, withImage());
  const mouse = await realMouse(app, await windowTitle(app));

  await useTool(app, 'pin');
  await clickAt(app, mouse, 150, 150);
  await typeLabel(app, letters('Gate'));
  await useTool(app, 'zone');
  await dragImage(app, mouse, [300, 150], [500, 300]);
  await typeLabel(app, []);
  await dragHandle(app, mouse, 'rotate', [160, 175]);
  await dragHandle(app, mouse, 'br', [40, 30]);
  await useTool(app, 'callout');
  await clickAt(app, mouse, 80, 380);
  await typeLabel(app, letters('Unit base'));
  await useTool(app, 'text');
  await clickAt(app, mouse, 620, 420);
  await typeLabel(app, []);
  await useTool(app, 'line');
  await clickAt(app, mouse, 100, 520);
  await app.waitUntil(() => document.querySelector('.lm-finish-line'), 'the line to start');
  await clickAt(app, mouse, 300, 560);
  await press(app, ['Escape']);
  await countIs(app, 5, 'once the line is finished');
  await useTool(app, 'curve');
  await clickAt(app, mouse, 400, 500);
  await app.waitUntil(() => document.querySelector('.lm-finish-line'), 'the curve to start');
  await clickAt(app, mouse, 500, 560);
  await waitWith(app, (id) => document.querySelectorAll(`#lm-progress-${id} circle`).length === 3, [LOC_ID], 'the curve\'s second point');
  await app.run(() => document.querySelector('.lm-finish-line').click());
  await countIs(app, 6, 'once the curve is finished');
  await useTool(app, 'arrow');
  await clickAt(app, mouse, 700, 80);
  await app.waitUntil(() => document.querySelector('.lm-cancel-line'), 'the arrow to start');
  await clickAt(app, mouse, 820, 200);
  await countIs(app, 7, 'once the arrow is drawn');

  // The select tool is back: move the pin, relabel the callout with a click.
  await dragImage(app, mouse, [150, 150], [250, 200]);
  await clickAt(app, mouse, 100, 395);
  await app.waitUntil(() => document.activeElement?.classList.contains('lm-label-input'), 'the callout label field');
  await press(app, ['ctrl+a', ...letters('Crew base'), 'Return']);

  // Select the arrow, delete it with Backspace, undo and redo.
  await clickAt(app, mouse, 760, 140);
  await app.waitUntil(() => document.querySelector('.lm-anno.selected[data-type="line"]'), 'the arrow selected');
  await press(app, ['BackSpace']);
  await countIs(app, 6, 'after Backspace');
  await press(app, ['ctrl+z']);
  await countIs(app, 7, 'after undo');
  await press(app, ['ctrl+shift+z']);
  await countIs(app, 6, 'after redo');

  const shown = await editorAnnotations(app);
  await waitWith(app, (ids) => {
    const printed = [...document.querySelectorAll('#paginated-preview .pdf-location-map .lm-anno')].map((g) => g.dataset.id);
    return JSON.stringify(printed) === JSON.stringify(ids);
  }, [shown.map((a) => a.id)], 'the printed map to show the same annotations');
  assert.deepEqual(await printedAnnotations(app), shown);
  await app.quit();

  const { annotations } = activeSheet(sandbox.readStore()).location.day1[0].map;
  assert.deepEqual(annotations.map(({ id, type }) => ({ id, type })), shown);
  const [pin, zone, callout, text, line, curve] = annotations;
  assert.equal(pin.label, 'Gate');
  assert.ok(Math.abs(pin.x - 250) <= 3 && Math.abs(pin.y - 200) <= 3, `the pin moved to ${pin.x}, ${pin.y}`);
  assert.ok(zone.rotation > 45 && zone.rotation < 135, `the zone turned to ${zone.rotation}`);
  // The corner was dragged by (40, 30) on screen, which the turned zone takes in its own axes.
  const r = (zone.rotation * Math.PI) / 180;
  const expected = { w: 200 + 40 * Math.cos(r) + 30 * Math.sin(r), h: 150 - 40 * Math.sin(r) + 30 * Math.cos(r) };
  assert.ok(Math.abs(zone.w - expected.w) <= 4 && Math.abs(zone.h - expected.h) <= 4, `the zone resized to ${zone.w} × ${zone.h}, not about ${expected.w} × ${expected.h}`);
  assert.equal(callout.label, 'Crew base');
  assert.equal(text.label, 'Text');
  assert.deepEqual([line.points.length, line.smooth, line.arrow], [2, false, false]);
  assert.deepEqual([curve.points.length >= 2, curve.smooth], [true, true]);
});

appTest('Backspace in the label field edits the label and deletes no annotation', async (sandbox) => {
  const app = await launchWithMap(sandbox, withImage());
  const mouse = await realMouse(app, await windowTitle(app));
  await useTool(app, 'pin');
  await clickAt(app, mouse, 200, 200);
  await typeLabel(app, ['End', 'BackSpace', 'BackSpace', 'BackSpace', 'BackSpace']);
  await countIs(app, 1, 'after Backspace in the label field');
  await app.quit();
  const [pin] = activeSheet(sandbox.readStore()).location.day1[0].map.annotations;
  assert.equal(pin.label, 'New');
});

appTest('a PNG put on the X clipboard by another program pastes into the open map', async (sandbox) => {
  const app = await launchWithMap(sandbox, noImage());
  const file = join(sandbox.root, 'screenshot.png');
  writeFileSync(file, pngImage(640, 400, { rgb: [40, 90, 160] }));
  const xclip = spawn('xclip', ['-quiet', '-selection', 'clipboard', '-t', 'image/png', '-i', file], { stdio: 'ignore', env: process.env });
  try {
    await app.run(() => document.activeElement?.blur());
    await expectToast(app, async () => press(app, ['ctrl+v']), /^Map image loaded \(640×400\)$/);
  } finally {
    xclip.kill();
  }
  await waitWith(app, (id) => document.querySelector(`#lm-svg-${id} image`)?.getAttribute('width') === '640', [LOC_ID], 'the pasted image on the canvas');
  await app.quit();
  const { map } = activeSheet(sandbox.readStore()).location.day1[0];
  assert.deepEqual([map.imageWidth, map.imageHeight, map.imageUrl.startsWith('data:image/png;base64,')], [640, 400, true]);
});
