// How long the live preview takes to follow a keystroke, in the real app.
// For a small sheet and a large one (80 crew, 40 cast, 5 days of 8 call
// times, 10 locations, every department filled, every section on) it types
// into the job title field, and on the large sheet also into this job's
// Environmental Policy text, and times, per keystroke, the input handling,
// the recomposition and repagination, and the layout of the updated pages.
// On the large sheet it also types into a meal's crew count and an equipment
// item. A count redraws the preview once the typing pauses: its pending
// redraw is run at once and timed with the keystroke, the pause left out.
// Prints median and 95th percentile over 240 keystrokes, and the page count.
// Not timed: serialising the record for the store, which waits for the
// store's 150 ms write gathering and happens once per gathering, not per
// keystroke.
//
// Then, for the large sheet with a 6 MB logo in the brand profile (and so in
// the sheet's brand), the bytes the page posts to the host per keystroke typed
// into a crew cell, each keystroke sent on its own as for a slow typist.
//
//   xvfb-run -a dbus-run-session -- node bench/keystroke-to-preview.mjs [--bytes-only]
import { randomBytes } from 'node:crypto';
import { blank } from '../editor/model/record.js';
import { bigSheet } from '../tests/engine/big-sheet.js';
import { AppSandbox } from '../tests/e2e/support/app-sandbox.js';

const KEYSTROKES = 240;

function smallSheet() {
  const sheet = blank();
  sheet.id = 'cs_1700000000000_small';
  sheet.job = { number: '2417', title: 'Spring', product: 'Orchard Cider', duration: '1 x 30s' };
  sheet.crew = [{ role: 'Director', name: 'Ada Brook', agt: '', mobile: '0400 000 001', email: 'ada@mail.test', days: { 1: { required: true, calltime: '0700' } } }];
  return sheet;
}

function typeAndTime(selector, count, done) {
  const field = document.querySelector(selector);
  const pauseTimer = window.setTimeout;
  let paused = null;
  window.setTimeout = (fn, ms, ...args) => (ms === 250 ? ((paused = fn), -1) : pauseTimer(fn, ms, ...args));
  const base = field.value;
  const samples = [];
  let i = 0;
  const next = () => {
    if (i === count) {
      done({ samples, pages: document.querySelectorAll('.paginated-page').length });
      return;
    }
    const started = performance.now();
    field.value = base + (i % 2 === 0 ? ' x' : '');
    field.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertText', data: 'x' }));
    paused?.();
    paused = null;
    document.body.offsetHeight; // the updated pages laid out
    samples.push(performance.now() - started);
    i += 1;
    requestAnimationFrame(() => pauseTimer(next, 0));
  };
  next();
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

async function measure(label, sheet, selector = '#jobTitle') {
  const sandbox = new AppSandbox();
  try {
    sandbox.seedStore({ callsheet_app_v1: JSON.stringify(sheet) });
    const app = await sandbox.launch();
    await app.driver.manage().setTimeouts({ script: 300_000 });
    const { samples, pages } = await app.driver.executeAsyncScript(
      `(${typeAndTime})(${JSON.stringify(selector)}, ${KEYSTROKES}, arguments[arguments.length - 1])`,
    );
    const fmt = (ms) => `${ms.toFixed(1)} ms`;
    console.log(`${label}: ${pages} pages, keystroke to updated preview over ${samples.length} keystrokes: ` +
      `median ${fmt(percentile(samples, 50))}, p95 ${fmt(percentile(samples, 95))}`);
    await app.quit();
  } catch (err) {
    sandbox.printLog();
    throw err;
  } finally {
    await sandbox.dispose();
  }
}

const BYTE_KEYSTROKES = 20;
const LOGO_BYTES = 6 * 1024 * 1024;

function typeIntoCrewCellCountingBytes(count, done) {
  const handler = webkit.messageHandlers.tessarynStore;
  const post = handler.postMessage.bind(handler);
  const encoder = new TextEncoder();
  let posted = 0;
  handler.postMessage = (message) => {
    posted += encoder.encode(message).length;
    return post(message);
  };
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
  const sandbox = new AppSandbox();
  try {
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
  } catch (err) {
    sandbox.printLog();
    throw err;
  } finally {
    await sandbox.dispose();
  }
}

if (!process.argv.includes('--bytes-only')) {
  await measure('small sheet', smallSheet());
  await measure('large sheet', bigSheet());
  await measure('large sheet, Environmental Policy text', bigSheet(), '#cs_brandSustain');
  await measure('large sheet, meal crew count', bigSheet(), '#csCateringBody input[data-count="crew"]');
  await measure('large sheet, equipment item', bigSheet(), '[data-dept="camera"] tbody input');
}
await measureBytesPerKeystroke();
