// How fluid the map editor stays on a large map, in the real app: a
// 6000 × 4000 photo of about 15 MB carrying 200 annotations. A zone is
// dragged through 200 pointer moves; for each move it times the page's
// handling and the layout of the redrawn annotation (median and 95th
// percentile), then the time from the gesture's end to the printed map on the
// sheet preview showing the zone where it was dropped.
//
//   xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- node bench/map-editor.mjs
import { blank } from '../editor/model/record.js';
import { inSandbox } from './in-sandbox.mjs';
import { pngImage } from '../tests/e2e/support/png-image.js';

const WIDTH = 6000;
const HEIGHT = 4000;
const ANNOTATIONS = 200;
const MOVES = 200;
const LOC_ID = 'cl_1700000000000_big01';
const ZONE_ID = 'an_1700000000000_drag0';

function annotation(i) {
  const x = 200 + ((i * 397) % (WIDTH - 800));
  const y = 200 + ((i * 211) % (HEIGHT - 800));
  const id = `an_1700000000000_${String(i).padStart(5, '0')}`;
  const kinds = [
    { type: 'pin', x, y, label: `Pin ${i}` },
    { type: 'zone', x, y, w: 300, h: 200, rotation: (i * 7) % 360, label: `Zone ${i}` },
    { type: 'callout', x, y, pointX: x + 200, pointY: y + 300, label: `Callout ${i}` },
    { type: 'text', x, y, label: `Text ${i}` },
    { type: 'line', points: [[x, y], [x + 300, y + 100], [x + 500, y + 400]], smooth: i % 2 === 0, arrow: i % 3 === 0, label: '' },
  ];
  return { id, color: '#E85A2C', ...kinds[i % kinds.length] };
}

function bigMapSheet() {
  const sheet = blank();
  sheet.id = 'cs_1700000000000_map01';
  const png = pngImage(WIDTH, HEIGHT, { noise: 0.21 });
  const annotations = Array.from({ length: ANNOTATIONS - 1 }, (_, i) => annotation(i));
  annotations.push({ id: ZONE_ID, type: 'zone', color: '#1D9E75', x: 1000, y: 1000, w: 800, h: 600, rotation: 0, label: 'Unit base' });
  sheet.location = {
    day1: [{ id: LOC_ID, name: 'Harbour', map: { imageUrl: `data:image/png;base64,${png.toString('base64')}`, imageWidth: WIDTH, imageHeight: HEIGHT, annotations } }],
  };
  return { sheet, megabytes: png.length / (1024 * 1024) };
}

// In the page: opens the map, drags the zone and reports the timings.
function dragAndTime(locId, zoneId, moves, done) {
  const slot = document.querySelector(`.loc-map-slot[data-loc-id="${locId}"]`);
  slot.querySelector('.loc-map-head').click();
  slot.scrollIntoView({ block: 'start' });
  const svg = document.getElementById(`lm-svg-${locId}`);
  const zone = () => svg.querySelector(`.lm-anno[data-id="${zoneId}"]`);
  const send = (type, x, y, target) =>
    target.dispatchEvent(new PointerEvent(type, { bubbles: true, cancelable: true, pointerId: 1, isPrimary: true, button: 0, buttons: type === 'pointerup' ? 0 : 1, clientX: x, clientY: y }));
  const box = zone().querySelector('rect').getBoundingClientRect();
  const start = [box.left + box.width / 2, box.top + box.height / 2];
  send('pointerdown', ...start, zone().querySelector('rect'));
  const samples = [];
  let i = 0;
  const step = () => {
    if (i === moves) {
      finish();
      return;
    }
    i += 1;
    const began = performance.now();
    send('pointermove', start[0] + i, start[1] + i / 2, svg);
    zone().getBoundingClientRect();
    samples.push(performance.now() - began);
    requestAnimationFrame(() => setTimeout(step, 0));
  };
  const printedAt = () => document.querySelector(`#paginated-preview .pdf-location-map .lm-anno[data-id="${zoneId}"]`)?.getAttribute('transform');
  const finish = () => {
    const moved = zone().getAttribute('transform');
    const began = performance.now();
    send('pointerup', start[0] + moves, start[1] + moves / 2, svg);
    const wait = () => {
      if (printedAt() === moved) done({ samples, toSheet: performance.now() - began });
      else requestAnimationFrame(wait);
    };
    wait();
  };
  step();
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

await inSandbox(async (sandbox) => {
  const { sheet, megabytes } = bigMapSheet();
  sandbox.seedStore({ callsheet_app_v1: JSON.stringify(sheet) });
  const app = await sandbox.launch({ readyTimeoutMs: 10 * 60_000 });
  await app.driver.manage().setTimeouts({ script: 600_000 });
  await app.waitUntil(`return document.querySelector('.loc-map-slot[data-loc-id="${LOC_ID}"] .loc-map-head')`, 'the map section');
  const { samples, toSheet } = await app.driver.executeAsyncScript(
    `(${dragAndTime})(${JSON.stringify(LOC_ID)}, ${JSON.stringify(ZONE_ID)}, ${MOVES}, arguments[arguments.length - 1])`,
  );
  const fmt = (ms) => `${ms.toFixed(1)} ms`;
  console.log(
    `${WIDTH} × ${HEIGHT} map (${megabytes.toFixed(1)} MB) with ${ANNOTATIONS} annotations, zone dragged over ${samples.length} moves: ` +
      `per move median ${fmt(percentile(samples, 50))}, p95 ${fmt(percentile(samples, 95))}; gesture end to printed map ${fmt(toSheet)}`,
  );
  await app.quit();
});
