// The paginator and the live preview measured on real WebKit layout: the
// engine check pages of tests/engine run in a bare WebKit window.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openSync, closeSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { WebDriver } from 'selenium-webdriver';
import { Executor, HttpClient } from 'selenium-webdriver/http/index.js';
import { startWebDriver } from './support/webdriver-server.js';

const PROBE = fileURLToPath(new URL('../../build/tests/engine/webkit_probe', import.meta.url));
const page = (name) => pathToFileURL(fileURLToPath(new URL(`../engine/${name}`, import.meta.url))).href;

let server;
let driver;
let scratch;

before(async () => {
  scratch = mkdtempSync(join(tmpdir(), 'tessaryn-engine-'));
  const logFd = openSync(join(scratch, 'probe.log'), 'a');
  server = await startWebDriver({ env: { ...process.env, XDG_DATA_HOME: scratch }, logFd });
  closeSync(logFd);
  driver = await WebDriver.createSession(new Executor(new HttpClient(server.url)), {
    'webkitgtk:browserOptions': { binary: PROBE, args: ['--automation'] },
  });
  await driver.manage().setTimeouts({ script: 60_000 });
});

after(async () => {
  await driver?.quit().catch(() => {});
  await server?.stop();
  rmSync(scratch, { recursive: true, force: true });
});

async function load(name) {
  await driver.get(page(name));
  await driver.wait(() => driver.executeScript('return document.readyState === "complete"'), 10_000);
}

test('pagination follows its rules on real layout', async (t) => {
  await load('paginator-fixture.html');
  const names = await driver.wait(() => driver.executeScript('return window.paginatorFixtureNames'), 10_000);
  assert.ok(names.length > 0, 'the fixture page lists its fixtures');
  for (const name of names) {
    await t.test(name, async () => {
      const result = JSON.parse(await driver.executeScript(`return window.runPaginatorFixture(${JSON.stringify(name)})`));
      assert.equal(result.error, undefined);
      assert.deepEqual(result.failures, [], JSON.stringify(result.pages, null, 1));
    });
  }
});

test('the live preview repaginates correctly after edits, hiding and late images', async () => {
  await load('preview-fixture.html');
  await driver.wait(() => driver.executeScript('return typeof window.runPreviewChecks === "function"'), 10_000);
  const result = JSON.parse(await driver.executeAsyncScript('window.runPreviewChecks().then(arguments[0])'));
  assert.deepEqual(result.failures, {}, readFileSync(join(scratch, 'probe.log'), 'utf8').slice(-4000));
  console.log(`preview timings in WebKit (ms): ${JSON.stringify(result.timings)}`);
});
