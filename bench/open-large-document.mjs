// How long opening a large document takes in the real app, and what it costs
// the host in memory: a long call sheet with 11 photos as data URLs (about
// 30 MB of text). Times, inside the page, from the menu pick to the "Opened"
// report, to the preview drawn with the document (its title on the first
// page and every image element loaded, then two frames) and to every image
// shown (the maps drawn into the pages too), and, from outside,
// until the store on disk holds it. Prints the host process's resident and
// peak memory (VmRSS, VmHWM) before and after, beside the bytes it stores.
//
//   xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- node bench/open-large-document.mjs [BINARY]
//
// BINARY, another build's executable, measures that build for a comparison in the same run.
import { execFileSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { performance } from 'node:perf_hooks';
import { setTimeout as sleep } from 'node:timers/promises';
import { inSandbox } from './in-sandbox.mjs';
import { longSheetRecord } from '../tests/e2e/call-sheet-documents.js';
import { answerPanels } from '../tests/e2e/editor-actions.js';

const MB = 1024 * 1024;
const IMAGES = 11;
const DOCUMENT_MB = Number(process.env.DOCUMENT_MB ?? 30);
const POLL_MS = 50;
const STORE_TIMEOUT_MS = 120_000;

// A complete 1×1 PNG padded after its end chunk to the size of a photo.
const TINY_PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==',
  'base64',
);

function pngDataUrl(urlLength) {
  const bytes = Math.floor((urlLength * 3) / 4);
  return `data:image/png;base64,${Buffer.concat([TINY_PNG, randomBytes(bytes - TINY_PNG.length)]).toString('base64')}`;
}

function largeDocument() {
  const record = longSheetRecord();
  const imageLength = Math.floor((DOCUMENT_MB * MB) / IMAGES);
  const locations = Object.values(record.location).flat();
  while (locations.length < IMAGES - 1) {
    const extra = { ...locations[0], name: `Loading dock ${locations.length}` };
    record.location.day1.push(extra);
    locations.push(extra);
  }
  record.brand.logo = pngDataUrl(imageLength);
  for (const location of locations.slice(0, IMAGES - 1)) {
    location.map = { imageUrl: pngDataUrl(imageLength), imageWidth: 1, imageHeight: 1, annotations: [] };
  }
  return JSON.stringify(record, null, 2);
}

function openAndTime(title, done) {
  const toast = document.getElementById('toast');
  const preview = document.getElementById('paginated-preview');
  toast.textContent = '';
  const started = performance.now();
  const times = {};
  const drawn = () =>
    preview.querySelector('.paginated-page')?.textContent.includes(title) &&
    [...preview.querySelectorAll('img')].every((img) => img.complete);
  const check = () => {
    if (times.toast === undefined && /^(Opened|Could not|Open failed)/.test(toast.textContent)) {
      times.toast = performance.now() - started;
      times.report = toast.textContent;
    }
    if (times.toast !== undefined && times.preview === undefined && drawn()) {
      times.preview = -1;
      requestAnimationFrame(() => requestAnimationFrame(() => {
        times.preview = performance.now() - started;
        requestAnimationFrame(checkEveryImage);
      }));
      return;
    }
    if (times.preview === undefined) requestAnimationFrame(check);
  };
  // Images whose room is known without them (the location maps) may come
  // after: every one is shown by the address made of its data.
  const everyImageShown = () =>
    !preview.hasAttribute('aria-busy') && drawn() &&
    [...preview.querySelectorAll('image')].every((image) => image.getAttribute('href').startsWith('blob:'));
  const checkEveryImage = () => {
    if (!everyImageShown()) return requestAnimationFrame(checkEveryImage);
    requestAnimationFrame(() => requestAnimationFrame(() => {
      times.everyImage = performance.now() - started;
      done(times);
    }));
  };
  window.__tessarynHost.dispatch('menu', '"open"');
  requestAnimationFrame(check);
}

// The read alone, as the page asks for it: the host's reply with the ticket
// the document is held under, the taking of its text, and its parse.
function readAndTime(path, done) {
  const id = `bench-${crypto.randomUUID()}`;
  const started = performance.now();
  const onReply = async (event) => {
    if (!String(event.detail).startsWith(`${id}\n`)) return;
    document.removeEventListener('tessaryn-reply', onReply);
    try {
      const replied = performance.now();
      const { result } = JSON.parse(event.detail.slice(id.length + 1));
      const text = await new Promise((resolve, reject) => tessarynTakeHeldDocument(result.ticket, resolve, reject));
      const taken = performance.now();
      JSON.parse(text);
      const parsed = performance.now();
      done({ reply: replied - started, take: taken - replied, documentParse: parsed - taken });
    } catch (err) {
      done({ error: String(err?.stack ?? err) });
    }
  };
  document.addEventListener('tessaryn-reply', onReply);
  const request = JSON.stringify({ method: 'read_callsheet', params: { path } });
  document.dispatchEvent(new CustomEvent('tessaryn-request', { detail: `${id}\n${request}` }));
}

function memoryOf(pid) {
  const status = readFileSync(`/proc/${pid}/status`, 'utf8');
  const field = (name) => Number(status.match(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm'))[1]) * 1024;
  return { rss: field('VmRSS'), hwm: field('VmHWM') };
}

// Bytes of every stored value, and whether the legacy slot holds the document.
function storedBytes(storePath, title) {
  const query = `SELECT coalesce(sum(length(CAST(value AS BLOB))), 0), ` +
    `(SELECT instr(value, '"title": "${title}"') > 0 OR instr(value, '"title":"${title}"') > 0 ` +
    `FROM entries WHERE key = 'callsheet_app_v1') FROM entries;`;
  try {
    const [bytes, holds] = execFileSync('sqlite3', ['-readonly', storePath, query], { encoding: 'utf8' }).trim().split('|');
    return { bytes: Number(bytes), holds: holds === '1' };
  } catch {
    return { bytes: 0, holds: false };
  }
}

const mb = (bytes) => `${(bytes / MB).toFixed(0)} MB`;

async function main() {
  await inSandbox(async (sandbox) => {
    const text = largeDocument();
    const path = join(sandbox.root, 'Large shoot.tessaryn');
    writeFileSync(path, text);
    const title = longSheetRecord().job.title;
    const app = await sandbox.launch({ binary: process.argv[2] });
    await app.driver.manage().setTimeouts({ script: 300_000 });
    await answerPanels(app, [path]);
    const before = memoryOf(app.pid);

    const pickedAt = performance.now();
    const times = await app.driver.executeAsyncScript(`(${openAndTime})(arguments[0], arguments[arguments.length - 1])`, title);
    if (!times.report.startsWith('Opened')) throw new Error(times.report);
    const painted = memoryOf(app.pid);
    const read = await app.driver.executeAsyncScript(`(${readAndTime})(arguments[0], arguments[arguments.length - 1])`, path);
    if (read.error) throw new Error(read.error);
    let stored = storedBytes(sandbox.storePath, title);
    while (!stored.holds) {
      if (performance.now() - pickedAt > STORE_TIMEOUT_MS) throw new Error('The store never held the document');
      await sleep(POLL_MS);
      stored = storedBytes(sandbox.storePath, title);
    }
    const storedMs = performance.now() - pickedAt;
    const after = memoryOf(app.pid);

    console.log(`Open of a ${mb(text.length)} document (${IMAGES} images): "Opened" toast ${times.toast.toFixed(0)} ms, ` +
      `preview painted ${times.preview.toFixed(0)} ms (every image shown ${times.everyImage.toFixed(0)} ms), ` +
      `store on disk ~${storedMs.toFixed(0)} ms`);
    console.log(`Stages of the read, repeated after the open: host reply ${read.reply.toFixed(0)} ms, ` +
      `text taken ${read.take.toFixed(0)} ms, document parsed ${read.documentParse.toFixed(0)} ms`);
    console.log(`Host memory: before VmRSS ${mb(before.rss)} (VmHWM ${mb(before.hwm)}); ` +
      `painted VmRSS ${mb(painted.rss)}; stored VmRSS ${mb(after.rss)}, VmHWM ${mb(after.hwm)}; ` +
      `growth ${mb(after.rss - before.rss)} (peak ${mb(after.hwm - before.rss)}) for ${mb(stored.bytes)} stored`);
    await app.quit();
  });
}

await main();
