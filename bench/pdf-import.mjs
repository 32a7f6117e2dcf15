// The contact import on a long call sheet: a 20-page PDF listing 400 people,
// chosen in the Library's picker of the real app. Times the import from the
// picker's change to the review laid out (median of 5), and the web
// process's peak resident memory during each import (VmHWM, reset before
// each run).
//
//   xvfb-run -a dbus-run-session -- node bench/pdf-import.mjs
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { PDFDocument, StandardFonts } from 'pdf-lib';
import { By } from 'selenium-webdriver';
import { inSandbox } from './in-sandbox.mjs';
import { descendantPids } from '../tests/e2e/support/processes.js';

const PAGES = 20;
const PEOPLE_PER_PAGE = 20;
const RUNS = 5;
const ROLES = ['Gaffer', 'DOP', 'Key Grip', 'Stylist', 'Producer', 'Runner', 'Sound Recordist', 'Art Director'];
const COLUMNS = [0, 110, 240, 280, 370];

async function longCallSheet() {
  const doc = await PDFDocument.create();
  const font = await doc.embedFont(StandardFonts.Helvetica);
  for (let p = 0; p < PAGES; p++) {
    const page = doc.addPage([595, 842]);
    page.drawText(p === 0 ? 'CREW' : `CREW (continued, page ${p + 1})`, { x: 40, y: 800, size: 12, font });
    ['ROLE', 'NAME', 'AGT', 'MOBILE', 'EMAIL'].forEach((cell, c) => page.drawText(cell, { x: 40 + COLUMNS[c], y: 780, size: 9, font }));
    for (let r = 0; r < PEOPLE_PER_PAGE; r++) {
      const i = p * PEOPLE_PER_PAGE + r;
      const cells = [ROLES[i % ROLES.length], `PERSON NUMBER${String.fromCharCode(65 + (i % 26))} ${i}`, 'TT', `04${String(i).padStart(2, '0')} ${String(i).padStart(3, '0')} ${String(i).padStart(3, '0')}`, `person${i}@example.test`];
      cells.forEach((cell, c) => page.drawText(cell, { x: 40 + COLUMNS[c], y: 760 - r * 18, size: 9, font }));
    }
  }
  return doc.save();
}

function webProcess(app) {
  const pid = descendantPids(app.pid).find((candidate) => {
    try {
      return readFileSync(`/proc/${candidate}/comm`, 'utf8').trim() === 'WebKitWebProces';
    } catch {
      return false;
    }
  });
  if (!pid) throw new Error('no web process found');
  return pid;
}

const peakKb = (pid) => Number(readFileSync(`/proc/${pid}/status`, 'utf8').match(/^VmHWM:\s+(\d+)/m)[1]);

// Marks the picker's change and the review's drawing with page times.
function watchImport() {
  window.__importTimes = {};
  document.addEventListener('change', () => (window.__importTimes.chosen = performance.now()), { capture: true, once: true });
  const modal = document.getElementById('pdfImportModal');
  const observer = new MutationObserver(() => {
    if (modal.hidden) return;
    document.body.offsetHeight;
    window.__importTimes.drawn = performance.now();
    observer.disconnect();
  });
  observer.observe(modal, { attributes: true, attributeFilter: ['hidden'] });
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

await inSandbox(async (sandbox) => {
  const pdf = join(sandbox.root, 'Long Shoot_FINAL.pdf');
  writeFileSync(pdf, await longCallSheet());
  const app = await sandbox.launch();
  await app.run(() => document.querySelector('.view-tab[data-view="library"]').click());
  const web = webProcess(app);
  const times = [];
  const peaks = [];
  for (let run = 0; run < RUNS; run++) {
    writeFileSync(`/proc/${web}/clear_refs`, '5');
    await app.run(watchImport);
    await app.driver.findElement(By.id('importPdfInput')).sendKeys(pdf);
    const { chosen, drawn } = await app.waitUntil(() => window.__importTimes.drawn && window.__importTimes, 'the review is drawn', 120_000);
    times.push(drawn - chosen);
    peaks.push(peakKb(web));
    const rows = await app.run(() => document.querySelectorAll('#pdfImportRows tr').length);
    if (rows !== PAGES * PEOPLE_PER_PAGE) throw new Error(`the review lists ${rows} people`);
    await app.run(() => document.getElementById('pdfImportCancel').click());
  }
  console.log(`PDF import, ${PAGES} pages, ${PAGES * PEOPLE_PER_PAGE} people, file chosen to review drawn: ` +
    `median ${median(times).toFixed(0)} ms over ${RUNS} runs (${times.map((t) => t.toFixed(0)).join(', ')} ms)`);
  console.log(`Web process peak resident memory during an import: median ${(median(peaks) / 1024).toFixed(0)} MB, ` +
    `max ${(Math.max(...peaks) / 1024).toFixed(0)} MB`);
  await app.quit();
});
