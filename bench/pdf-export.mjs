// How long Save as PDF takes in the real app for a 10-page call sheet: the
// host prints the preview pages in one capture and the editor assembles the
// PDF. Times, inside the page, from the menu pick until the "Saved PDF"
// report is drawn, over a few exports, each started once the page has drawn
// two frames in a row, so that no work left from start-up or the export
// before is counted; prints the total, the time per page and the file's size.
// Splits the export, from the bridge requests and replies the page sees, into
// the capture (the host's print), the assembly (in the page, up to the write
// request) and the write request's round trip;
// the same request to a path the page may not write, refused once the host
// has taken its bytes and checked it, stands for the bridge's share of that
// round trip, and what is left of it is the host's write. Beside them, what
// the disk itself takes for a file of that size. BASELINE names another build
// of the app (an earlier one) to measure first, in the same run.
//
//   xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- node bench/pdf-export.mjs
//   BASELINE=/work/main/build/host/tessaryn xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- node bench/pdf-export.mjs
import { closeSync, fsyncSync, openSync, renameSync, statSync, writeSync } from 'node:fs';
import { join } from 'node:path';
import { inSandbox } from './in-sandbox.mjs';
import { callSheetRecord, MAPS_LINK } from '../tests/e2e/call-sheet-documents.js';
import { answerPanels } from '../tests/e2e/editor-actions.js';

const TARGET_PAGES = 10;
const CREW_ROWS = Number(process.env.CREW_ROWS ?? 300);
const EXPORTS = 3;
// A write request takes milliseconds: more of them steady the median.
const WRITES = 9;

function exportAndTime(done) {
  const toast = document.getElementById('toast');
  toast.textContent = '';
  const started = performance.now();
  const requests = new Map();
  const stages = { capture: 0, captureEnd: 0, writeStart: 0, writeEnd: 0 };
  const onRequest = (event) => {
    const head = typeof event.detail === 'string' ? event.detail : event.detail.request;
    const cut = head.indexOf('\n');
    const method = /^\{"method":"([a-z_]+)"/.exec(head.slice(cut + 1, cut + 60))?.[1];
    requests.set(head.slice(0, cut), { method, at: performance.now() });
    if (method === 'write_pdf_bytes') stages.writeStart = performance.now();
  };
  const onReply = (event) => {
    const request = requests.get(event.detail.slice(0, event.detail.indexOf('\n')));
    if (request?.method === 'render_webview_pdf_rect') {
      stages.capture += performance.now() - request.at;
      stages.captureEnd = performance.now();
    }
    if (request?.method === 'write_pdf_bytes') stages.writeEnd = performance.now();
  };
  document.addEventListener('tessaryn-request', onRequest);
  document.addEventListener('tessaryn-reply', onReply);
  new MutationObserver((_, observer) => {
    if (!/^(Saved PDF|Couldn't save PDF)/.test(toast.textContent)) return;
    observer.disconnect();
    document.removeEventListener('tessaryn-request', onRequest);
    document.removeEventListener('tessaryn-reply', onReply);
    // Stopped once the report has been drawn, with the editor back on screen.
    const report = toast.textContent;
    requestAnimationFrame(() => requestAnimationFrame(() => done({
      ms: performance.now() - started,
      toast: report,
      capture: stages.capture,
      assembly: stages.writeStart - stages.captureEnd,
      write: stages.writeEnd - stages.writeStart,
    })));
  }).observe(toast, { childList: true, characterData: true, subtree: true });
  window.__tessarynHost.dispatch('menu', '"export_pdf"');
}

function twoFrames(done) {
  requestAnimationFrame(() => requestAnimationFrame(() => done()));
}

// The round trip of a write request of `size` bytes, timed in the page
// while it is idle: to a path chosen in the PDF save panel, or, refused once
// the host has read and checked it, to one that was not.
async function writeRequestMs(app, size, path, { chosen }) {
  if (chosen) {
    await answerPanels(app, [path]);
    const picked = JSON.parse(await app.postCommand(JSON.stringify({ method: 'pick_pdf_save_path', params: { defaultName: 'x' } })));
    if (picked.result !== path) throw new Error(`the save panel answered ${JSON.stringify(picked)}`);
  }
  const times = [];
  for (let i = 0; i < WRITES; i++) {
    const { ms: took, reply } = await app.driver.executeAsyncScript(`(${timedWrite})(...arguments)`, size, path);
    if (JSON.parse(reply).ok !== chosen) throw new Error(`write_pdf_bytes answered ${reply}`);
    times.push(took);
  }
  return median(times);
}

// As the export sends it: the bytes beside the JSON request.
function timedWrite(size, path, done) {
  const bytes = new Uint8Array(size).fill(7);
  const id = `bench-${crypto.randomUUID()}`;
  const started = performance.now();
  const request = `${id}\n${JSON.stringify({ method: 'write_pdf_bytes', params: { path } })}`;
  const onReply = (event) => {
    if (!String(event.detail).startsWith(`${id}\n`)) return;
    document.removeEventListener('tessaryn-reply', onReply);
    done({ ms: performance.now() - started, reply: event.detail.slice(id.length + 1) });
  };
  document.addEventListener('tessaryn-reply', onReply);
  document.dispatchEvent(new CustomEvent('tessaryn-request', { detail: { request, bytes } }));
}

// Writing and flushing a file of `size` bytes beside the exports, as a save
// does: replacing one file, as the idle write requests do, and the median of
// as many writes, so that both sides of the comparison are measured alike.
function diskMs(folder, size) {
  const bytes = Buffer.alloc(size, 7);
  const path = join(folder, 'disk-probe.pdf');
  const runs = [];
  for (let i = 0; i < WRITES; i++) {
    const started = performance.now();
    const fd = openSync(`${path}.tmp`, 'w');
    writeSync(fd, bytes);
    const written = performance.now();
    fsyncSync(fd);
    const synced = performance.now();
    closeSync(fd);
    renameSync(`${path}.tmp`, path);
    const dir = openSync(folder, 'r');
    fsyncSync(dir);
    closeSync(dir);
    runs.push({ write: written - started, fsync: synced - written, total: performance.now() - started });
  }
  return { write: median(runs.map((run) => run.write)), fsync: median(runs.map((run) => run.fsync)), total: median(runs.map((run) => run.total)) };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(1)} ms`;

// The export and the write request in one build of the app.
async function measure(binary) {
  return inSandbox(async (sandbox) => {
    const sheet = callSheetRecord({ title: 'Benchmark shoot', crewCount: CREW_ROWS, mapsLink: MAPS_LINK });
    sandbox.seedStore({ callsheet_app_v1: JSON.stringify(sheet) });
    const app = await sandbox.launch({ binary });
    await app.driver.manage().setTimeouts({ script: 300_000 });
    const pages = await app.run(() => document.querySelectorAll('#paginated-preview .paginated-page').length);
    if (pages !== TARGET_PAGES) console.log(`note: ${CREW_ROWS} crew rows make ${pages} pages, not ${TARGET_PAGES} (set CREW_ROWS)`);

    const times = [];
    const stages = [];
    let bytes = 0;
    for (let i = 0; i < EXPORTS; i++) {
      const pdf = join(sandbox.root, `export-${i}.pdf`);
      await answerPanels(app, [pdf]);
      await app.driver.executeAsyncScript(`(${twoFrames})(arguments[arguments.length - 1])`);
      const run = await app.driver.executeAsyncScript(`(${exportAndTime})(arguments[arguments.length - 1])`);
      if (!run.toast.startsWith('Saved PDF')) throw new Error(run.toast);
      times.push(run.ms);
      stages.push(run);
      bytes = statSync(pdf).size;
    }
    const stage = (name) => median(stages.map((run) => run[name]));
    const idleWrite = await writeRequestMs(app, bytes, join(sandbox.root, 'chosen.pdf'), { chosen: true });
    const bridge = await writeRequestMs(app, bytes, join(sandbox.root, 'not-chosen.pdf'), { chosen: false });
    const disk = diskMs(sandbox.root, bytes);
    await app.quit();
    return { pages, times, bytes, capture: stage('capture'), assembly: stage('assembly'), write: stage('write'), idleWrite, bridge, disk };
  });
}

function report(name, run) {
  const total = median(run.times);
  console.log(`${name}: Save as PDF, ${run.pages} pages, median of ${EXPORTS}: total ${total.toFixed(0)} ms, ` +
    `${(total / run.pages).toFixed(0)} ms per page, PDF ${(run.bytes / 1024).toFixed(0)} KiB ` +
    `(runs: ${run.times.map((t) => t.toFixed(0)).join(', ')} ms)`);
  console.log(`${name}: stages (medians): capture ${ms(run.capture)}, assembly ${ms(run.assembly)}, ` +
    `write request ${ms(run.write)}; the write request alone, with the page idle, ${ms(run.idleWrite)}: ` +
    `the bridge (a refused request of the same size) ${ms(run.bridge)}, the host's write ${ms(run.idleWrite - run.bridge)}`);
  console.log(`${name}: disk for ${(run.bytes / 1024).toFixed(0)} KiB, median of ${WRITES}: write ${run.disk.write.toFixed(1)} ms, ` +
    `fsync ${run.disk.fsync.toFixed(1)} ms, with rename and folder flush ${run.disk.total.toFixed(1)} ms`);
}

if (process.env.BASELINE) report('baseline', await measure(process.env.BASELINE));
report('this build', await measure());
