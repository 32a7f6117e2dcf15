// How long Save as PDF takes in the real app for a 10-page call sheet: the
// host prints the preview pages in one capture and the editor assembles the
// PDF. Times, inside the page, from the menu pick until the "Saved PDF"
// report is drawn, over a few exports, each started once the page has drawn
// two frames in a row, so that no work left from start-up or the export
// before is counted; prints the total, the time per page and the file's size.
//
//   xvfb-run -a dbus-run-session -- node bench/pdf-export.mjs
import { statSync } from 'node:fs';
import { join } from 'node:path';
import { AppSandbox } from '../tests/e2e/support/app-sandbox.js';
import { callSheetRecord, MAPS_LINK } from '../tests/e2e/call-sheet-documents.js';
import { answerPanels } from '../tests/e2e/editor-actions.js';

const TARGET_PAGES = 10;
const CREW_ROWS = Number(process.env.CREW_ROWS ?? 300);
const EXPORTS = 3;

function exportAndTime(done) {
  const toast = document.getElementById('toast');
  toast.textContent = '';
  const started = performance.now();
  new MutationObserver((_, observer) => {
    if (!/^(Saved PDF|Couldn't save PDF)/.test(toast.textContent)) return;
    observer.disconnect();
    // Stopped once the report has been drawn, with the editor back on screen.
    const report = toast.textContent;
    requestAnimationFrame(() => requestAnimationFrame(() => done({ ms: performance.now() - started, toast: report })));
  }).observe(toast, { childList: true, characterData: true, subtree: true });
  window.__tessarynHost.dispatch('menu', '"export_pdf"');
}

function twoFrames(done) {
  requestAnimationFrame(() => requestAnimationFrame(() => done()));
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
  const sandbox = new AppSandbox();
  try {
    const sheet = callSheetRecord({ title: 'Benchmark shoot', crewCount: CREW_ROWS, mapsLink: MAPS_LINK });
    sandbox.seedStore({ callsheet_app_v1: JSON.stringify(sheet) });
    const app = await sandbox.launch();
    await app.driver.manage().setTimeouts({ script: 300_000 });
    const pages = await app.run(() => document.querySelectorAll('#paginated-preview .paginated-page').length);
    if (pages !== TARGET_PAGES) console.log(`note: ${CREW_ROWS} crew rows make ${pages} pages, not ${TARGET_PAGES} (set CREW_ROWS)`);

    const times = [];
    let bytes = 0;
    for (let i = 0; i < EXPORTS; i++) {
      const pdf = join(sandbox.root, `export-${i}.pdf`);
      await answerPanels(app, [pdf]);
      await app.driver.executeAsyncScript(`(${twoFrames})(arguments[arguments.length - 1])`);
      const { ms, toast } = await app.driver.executeAsyncScript(`(${exportAndTime})(arguments[arguments.length - 1])`);
      if (!toast.startsWith('Saved PDF')) throw new Error(toast);
      times.push(ms);
      bytes = statSync(pdf).size;
    }
    const total = median(times);
    console.log(`Save as PDF, ${pages} pages, median of ${EXPORTS}: total ${total.toFixed(0)} ms, ` +
      `${(total / pages).toFixed(0)} ms per page, PDF ${(bytes / 1024).toFixed(0)} KiB ` +
      `(runs: ${times.map((t) => t.toFixed(0)).join(', ')} ms)`);
    await app.quit();
  } catch (err) {
    sandbox.printLog();
    throw err;
  } finally {
    await sandbox.dispose();
  }
}

await main();
