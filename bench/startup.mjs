// How long the app takes from launch to a ready editor, against a bare
// WebKit window reaching a trivial page, measured in the same run. Each is
// timed from asking WebKitWebDriver for a session (which starts the program)
// to the moment the page says it is ready: for the app the editor's `ready`
// performance mark, for the bare window the trivial page's load event, both
// read as wall-clock time in the page. Launches the app with an empty store
// and with a large sheet (80 crew, 40 cast, 5 days, every section on), and
// the bare window, RUNS times each, interleaved, and prints the medians with
// where the app's time went. Without a GPU render node the app draws its
// window with cairo while the bare window keeps GTK's default renderer
// (OpenGL in software there), unless GSK_RENDERER sets one for both: the
// last line says which. BASELINE names another build of the app (an
// earlier one, its file named tessaryn) to launch alongside in the same run.
//
//   xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- node bench/startup.mjs
//   BASELINE=/tmp/before/tessaryn xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- node bench/startup.mjs
import { closeSync, readdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { WebDriver } from 'selenium-webdriver';
import { Executor, HttpClient } from 'selenium-webdriver/http/index.js';
import { bigSheet } from '../tests/engine/big-sheet.js';
import { inSandbox } from './in-sandbox.mjs';
import { AppSandbox } from '../tests/e2e/support/app-sandbox.js';
import { startWebDriver } from '../tests/e2e/support/webdriver-server.js';
import { awaitOrKill, descendantPids } from '../tests/e2e/support/processes.js';

const RUNS = Number(process.env.RUNS ?? 7);
const PROBE = fileURLToPath(new URL('../build/tests/engine/webkit_probe', import.meta.url));
const TRIVIAL_PAGE = 'data:text/html,<!doctype html><title>ready</title><p>ready</p>';

// The page's own milestones, as wall-clock times.
function pageMarks() {
  const at = (ms) => performance.timeOrigin + ms;
  const navigation = performance.getEntriesByType('navigation')[0];
  const paint = performance.getEntriesByName('first-contentful-paint')[0];
  const firstPass = performance.getEntriesByName('first-pass')[0];
  return {
    navigation: performance.timeOrigin,
    served: at(navigation.responseEnd),
    contentLoaded: at(navigation.domContentLoadedEventEnd),
    ready: at(performance.getEntriesByName('ready')[0].startTime),
    firstPaint: paint ? at(paint.startTime) : null,
    firstPass: firstPass ? at(firstPass.startTime) : null,
  };
}

// Launch to ready, and where it went: launch to the page's navigation (the
// program, GTK, WebKit and its web process starting); the document served
// (its script and style sheet arrive beside it); the editor's script arrived
// and the editor mounted and drawn (to DOMContentLoaded's end); ready; the first paint,
// which follows ready; and the sheet's first pass, which follows that paint
// (the tables below the editor's first screen are drawn just before it).
function stagesFrom(marks, askedAt) {
  const stages = {
    total: marks.ready - askedAt,
    'to navigation': marks.navigation - askedAt,
    served: marks.served - marks.navigation,
    mounted: marks.contentLoaded - marks.served,
  };
  if (marks.firstPaint) stages['painted after ready'] = marks.firstPaint - marks.ready;
  if (marks.firstPass) stages['sheet drawn after ready'] = marks.firstPass - marks.ready;
  return stages;
}

async function appLaunch(seed, binary) {
  return inSandbox(async (sandbox) => {
    if (seed) sandbox.seedStore(seed);
    const app = await sandbox.launch({ binary });
    const marks = await app.run(pageMarks);
    await app.quit();
    return stagesFrom(marks, app.sessionAskedAt);
  });
}

// In a sandbox of its own, as the app's launches are: its own folders and
// a session bus that starts cold.
async function bareWindow() {
  const sandbox = new AppSandbox();
  await sandbox.sessionBus();
  const logFd = sandbox.openLog('bare window');
  const server = await startWebDriver({ env: sandbox.env, logFd });
  closeSync(logFd);
  let driver = null;
  let processes = [];
  try {
    const askedAt = Date.now();
    driver = await WebDriver.createSession(new Executor(new HttpClient(server.url)), {
      'webkitgtk:browserOptions': { binary: PROBE, args: ['--automation'] },
    });
    await driver.get(TRIVIAL_PAGE);
    processes = descendantPids(server.pid);
    const [navigatedAt, loadedAt] = await driver.executeScript(() => [
      performance.timeOrigin,
      performance.timeOrigin + performance.getEntriesByType('navigation')[0].loadEventEnd,
    ]);
    return { total: loadedAt - askedAt, 'to navigation': navigatedAt - askedAt };
  } finally {
    await driver?.quit().catch(() => {});
    await server.stop();
    // The window's web process still writes its caches as it ends.
    await Promise.all(processes.map((pid) => awaitOrKill(pid, 10_000)));
    await sandbox.dispose();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const large = bigSheet();
const cases = {
  'bare WebKit window, trivial page': () => bareWindow(),
  'app, empty store': () => appLaunch(null),
  'app, large sheet': () => appLaunch({ callsheet_app_v1: JSON.stringify(large) }),
};
if (process.env.BASELINE) {
  cases['baseline app, empty store'] = () => appLaunch(null, process.env.BASELINE);
  cases['baseline app, large sheet'] = () => appLaunch({ callsheet_app_v1: JSON.stringify(large) }, process.env.BASELINE);
}
const times = Object.fromEntries(Object.keys(cases).map((name) => [name, []]));
for (let run = 0; run < RUNS; run++) {
  for (const [name, launch] of Object.entries(cases)) times[name].push(await launch());
}
const totals = (runs) => runs.map((run) => run.total);
const bare = median(totals(times['bare WebKit window, trivial page']));
for (const [name, runs] of Object.entries(times)) {
  const total = median(totals(runs));
  const stages = Object.keys(runs[0]).filter((stage) => stage !== 'total' && runs.every((run) => stage in run))
    .map((stage) => `${stage} ${Math.round(median(runs.map((run) => run[stage])))}`);
  console.log(`${name}: median ${Math.round(total)} ms over ${runs.length} launches (${(total / bare).toFixed(2)}x the bare window); ` +
    `stage medians, ms: ${stages.join(', ')}`);
}
const renderNode = (() => {
  try {
    return readdirSync('/dev/dri').some((name) => name.startsWith('renderD'));
  } catch {
    return false;
  }
})();
console.log(process.env.GSK_RENDERER
  ? `renderer: ${process.env.GSK_RENDERER} for every window (GSK_RENDERER)`
  : `renderer: GTK's default for the bare window; ${renderNode ? "GTK's default" : 'cairo (no GPU render node)'} for this build of the app`);
