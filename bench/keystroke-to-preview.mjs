// How long the live preview takes to follow a keystroke, in the real app, at
// the preview's default zoom. For a small sheet and a large one (80 crew, 40
// cast, 5 days of 8 call times, 10 locations, every department filled, every
// section on) it types into the job title field, and on the large sheet also
// into this job's Environmental Policy text, a meal's crew count and an
// equipment item. Every keystroke is timed to the next painted frame: the
// input handling, plus the frame that follows from its start to after its
// paint, so the wait for the frame to begin is left out; the recomposition,
// repagination, layout and paint of the updated pages are all inside it.
// Prints median and 95th percentile over 240 keystrokes, and the page count.
// Serialising the record for the store waits until the writes pause, or the
// store's longest wait is up: it is timed only where it falls between a
// keystroke and its frame, and the keystrokes it fell on are counted.
//
// Then, for the large sheet at 80 and at 300 crew, keystrokes into a crew
// cell and a cast cell in the middle of their tables, timed the same way. In
// the same run, for comparison, a full pass: the same crew-cell keystroke
// with the crew section's blocks and every page dropped first, so the
// section is composed and measured anew and every page is built again.
//
// Then, for the large sheet with a 6 MB logo in the brand profile (and so in
// the sheet's brand), the bytes the page posts to the host per keystroke typed
// into a crew cell, each keystroke sent on its own as for a slow typist.
//
//   xvfb-run -a dbus-run-session -- node bench/keystroke-to-preview.mjs [--fields-only | --cells-only | --bytes-only]
import { randomBytes } from 'node:crypto';
import { blank } from '../editor/model/record.js';
import { bigSheet } from '../tests/engine/big-sheet.js';
import { inSandbox } from './in-sandbox.mjs';

const KEYSTROKES = 240;

function smallSheet() {
  const sheet = blank();
  sheet.id = 'cs_1700000000000_small';
  sheet.job = { number: '2417', title: 'Spring', product: 'Orchard Cider', duration: '1 x 30s' };
  sheet.crew = [{ role: 'Director', name: 'Ada Brook', agt: '', mobile: '0400 000 001', email: 'ada@mail.test', days: { 1: { required: true, calltime: '0700' } } }];
  return sheet;
}

// Each series types `count` keystrokes into the field `selector` names, one
// per frame, and times each to the next painted frame: the input handling,
// plus the frame that follows from its start to after its paint (a task
// queued from that frame's animation frame callback), so the wait for the
// frame to begin is left out. `dropFirst` drops the crew section's blocks and
// every page before each keystroke: a full pass.
function typeAndTime(series, done) {
  const afterPaint = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  const crewSection = document.getElementById('page2');
  const preview = document.getElementById('paginated-preview');
  let storeWrites = 0;
  let withStoreWrite = 0;
  document.addEventListener('tessaryn-store', () => (storeWrites += 1), true);
  async function keystroke(field, value, dropFirst) {
    await afterPaint();
    if (dropFirst) {
      crewSection.replaceChildren();
      preview.replaceChildren();
    }
    const writesBefore = storeWrites;
    let frameStart = 0;
    requestAnimationFrame(() => (frameStart = performance.now()));
    const started = performance.now();
    field.value = value;
    field.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertText', data: 'x' }));
    const handled = performance.now() - started;
    await afterPaint();
    if (storeWrites > writesBefore) withStoreWrite += 1;
    return handled + (performance.now() - frameStart);
  }
  async function typeInto({ selector, count, dropFirst = false }) {
    const field = document.querySelector(selector);
    const base = field.value;
    const samples = [];
    for (let i = 0; i < count; i++) samples.push(await keystroke(field, base + (i % 2 === 0 ? ' x' : ''), dropFirst));
    field.value = base;
    field.dispatchEvent(new InputEvent('input', { bubbles: true }));
    await afterPaint();
    return samples;
  }
  (async () => {
    const samples = [];
    for (const one of series) samples.push(await typeInto(one));
    done({ samples, withStoreWrite, pages: document.querySelectorAll('.paginated-page').length });
  })().catch((err) => done({ error: String(err?.stack ?? err) }));
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

const summary = (samples) => `median ${percentile(samples, 50).toFixed(1)} ms, p95 ${percentile(samples, 95).toFixed(1)} ms`;

async function timeSeries(sheet, series) {
  return inSandbox(async (sandbox) => {
    sandbox.seedStore({ callsheet_app_v1: JSON.stringify(sheet) });
    const app = await sandbox.launch();
    await app.driver.manage().setTimeouts({ script: 600_000 });
    const result = await app.driver.executeAsyncScript(
      `(${typeAndTime})(${JSON.stringify(series)}, arguments[arguments.length - 1])`,
    );
    await app.quit();
    if (result.error) throw new Error(result.error);
    return result;
  });
}

async function measure(label, sheet, selector = '#jobTitle') {
  const { samples: [samples], withStoreWrite, pages } = await timeSeries(sheet, [{ selector, count: KEYSTROKES }]);
  console.log(`${label}: ${pages} pages, keystroke to painted preview over ${samples.length} keystrokes: ${summary(samples)}; ` +
    `${withStoreWrite} with a store write in their frame`);
}

const CELL_KEYSTROKES = 120;
const FULL_PASSES = 30;

async function measureCells(crewCount) {
  const sheet = bigSheet();
  sheet.crew = Array.from({ length: crewCount }, (_, i) => ({ ...structuredClone(sheet.crew[i % sheet.crew.length]), name: `Crew Member ${i + 1}` }));
  const row = Math.floor(crewCount / 2);
  const crewCell = `#crew-name-${row}`;
  const { samples: [crew, cast, full], pages } = await timeSeries(sheet, [
    { selector: crewCell, count: CELL_KEYSTROKES },
    { selector: `#cast-name-${Math.min(row, 20)}`, count: CELL_KEYSTROKES },
    { selector: crewCell, count: FULL_PASSES, dropFirst: true },
  ]);
  const label = `${crewCount} crew (${pages} pages)`;
  console.log(`${label}: crew-cell keystroke to painted frame over ${crew.length}: ${summary(crew)}`);
  console.log(`${label}: cast-cell keystroke to painted frame over ${cast.length}: ${summary(cast)}`);
  console.log(`${label}: full pass (crew section and every page built anew) over ${full.length}: ${summary(full)}; ` +
    `median ${(percentile(full, 50) / percentile(crew, 50)).toFixed(1)}x a crew-cell keystroke`);
}

const BYTE_KEYSTROKES = 20;
const LOGO_BYTES = 6 * 1024 * 1024;

function typeIntoCrewCellCountingBytes(count, done) {
  // Store writes leave the page as the text of one document event each.
  const encoder = new TextEncoder();
  let posted = 0;
  document.addEventListener('tessaryn-store', (event) => (posted += encoder.encode(event.detail).length), true);
  window.__tessarynStore.flush();
  posted = 0;
  const cell = document.querySelector('#crewBody input');
  const base = cell.value;
  let i = 0;
  const next = () => {
    if (i === count) {
      done({ posted, cell: cell.placeholder || cell.id || 'first crew cell' });
      return;
    }
    cell.value = base + 'x'.repeat(i % 2);
    cell.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertText', data: 'x' }));
    window.__tessarynStore.flush();
    i += 1;
    setTimeout(next, 0);
  };
  next();
}

async function measureBytesPerKeystroke() {
  const logo = `data:image/png;base64,${randomBytes((LOGO_BYTES * 3) / 4).toString('base64')}`;
  const sheet = { ...bigSheet(), id: 'cs_1700000000000_large', name: 'Large sheet' };
  sheet.brand = { ...sheet.brand, logo };
  const app = { openSheets: [{ id: sheet.id, name: sheet.name, lastModified: new Date().toISOString() }], activeSheetId: sheet.id, brandProfile: structuredClone(sheet.brand) };
  await inSandbox(async (sandbox) => {
    sandbox.seedStore({ marlowen_app_v1: JSON.stringify(app), [`cs_${sheet.id}`]: JSON.stringify(sheet) });
    const running = await sandbox.launch({ readyTimeoutMs: 10 * 60_000 });
    await running.driver.manage().setTimeouts({ script: 600_000 });
    const { posted, cell } = await running.driver.executeAsyncScript(
      `(${typeIntoCrewCellCountingBytes})(${BYTE_KEYSTROKES}, arguments[arguments.length - 1])`,
    );
    const perKeystroke = posted / BYTE_KEYSTROKES;
    console.log(`large sheet, 6 MB logo in the brand profile: bytes posted to the host per keystroke in a crew cell (${cell}) ` +
      `over ${BYTE_KEYSTROKES} keystrokes: ${Math.round(perKeystroke)} (${(perKeystroke / 1024).toFixed(1)} KiB)`);
    await running.quit();
  });
}

const only = process.argv.find((arg) => arg.endsWith('-only'));
if (!only || only === '--fields-only') {
  await measure('small sheet', smallSheet());
  await measure('large sheet', bigSheet());
  await measure('large sheet, Environmental Policy text', bigSheet(), '#cs_brandSustain');
  await measure('large sheet, meal crew count', bigSheet(), '#csCateringBody input[data-count="crew"]');
  await measure('large sheet, equipment item', bigSheet(), '[data-dept="camera"] tbody input');
}
if (!only || only === '--cells-only') {
  await measureCells(80);
  await measureCells(300);
}
if (!only || only === '--bytes-only') await measureBytesPerKeystroke();
