// How long the app takes from launch to a ready editor, against a bare
// WebKit window reaching a trivial page, measured in the same run. Each is
// timed from asking WebKitWebDriver for a session (which starts the program)
// to the moment the page says it is ready: for the app the editor's `ready`
// performance mark, for the bare window the trivial page's load event, both
// read as wall-clock time in the page. Launches the app with an empty store
// and with a large sheet (80 crew, 40 cast, 5 days, every section on), and
// the bare window, RUNS times each, interleaved, and prints the medians.
//
//   xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- node bench/startup.mjs
import { closeSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { WebDriver } from 'selenium-webdriver';
import { Executor, HttpClient } from 'selenium-webdriver/http/index.js';
import { bigSheet } from '../tests/engine/big-sheet.js';
import { inSandbox } from './in-sandbox.mjs';
import { startWebDriver } from '../tests/e2e/support/webdriver-server.js';

const RUNS = 7;
const PROBE = fileURLToPath(new URL('../build/tests/engine/webkit_probe', import.meta.url));
const TRIVIAL_PAGE = 'data:text/html,<!doctype html><title>ready</title><p>ready</p>';

async function appLaunch(seed) {
  return inSandbox(async (sandbox) => {
    if (seed) sandbox.seedStore(seed);
    const app = await sandbox.launch();
    const readyAt = await app.run(() => performance.timeOrigin + performance.getEntriesByName('ready')[0].startTime);
    await app.quit();
    return readyAt - app.sessionAskedAt;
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
  try {
    const askedAt = Date.now();
    driver = await WebDriver.createSession(new Executor(new HttpClient(server.url)), {
      'webkitgtk:browserOptions': { binary: PROBE, args: ['--automation'] },
    });
    await driver.get(TRIVIAL_PAGE);
    const loadedAt = await driver.executeScript(() => performance.timeOrigin + performance.getEntriesByType('navigation')[0].loadEventEnd);
    return loadedAt - askedAt;
  } finally {
    await driver?.quit().catch(() => {});
    await server.stop();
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
const times = Object.fromEntries(Object.keys(cases).map((name) => [name, []]));
for (let run = 0; run < RUNS; run++) {
  for (const [name, launch] of Object.entries(cases)) times[name].push(await launch());
}
const bare = median(times['bare WebKit window, trivial page']);
for (const [name, values] of Object.entries(times)) {
  console.log(`${name}: median ${Math.round(median(values))} ms over ${values.length} launches (${(median(values) / bare).toFixed(2)}x the bare window)`);
}
