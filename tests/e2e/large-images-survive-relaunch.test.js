import assert from 'node:assert/strict';
import { createHash, randomBytes } from 'node:crypto';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { appTest } from './support/harness.js';
import { answerPanels, expectToast, pickMenu, waitFor } from './editor-actions.js';
import { activeSheet, activeSheetId, storedValue } from './support/store-file.js';

const MB = 1024 * 1024;
// A complete 1×1 PNG; the padding after its end chunk makes the image as
// large as a photo without changing what it shows.
const TINY_PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==',
  'base64',
);

function pngDataUrl(urlLength) {
  const prefix = 'data:image/png;base64,';
  const bytes = Math.floor(((urlLength - prefix.length) * 3) / 4);
  return prefix + Buffer.concat([TINY_PNG, randomBytes(bytes - TINY_PNG.length)]).toString('base64');
}

// Loading a store this large takes minutes on a loaded machine; the bounds
// only keep a hung app from stalling the run.
const LAUNCH = { readyTimeoutMs: 10 * 60_000 };
const TEST_TIMEOUT_MS = 30 * 60_000;

const digest = (text) => createHash('sha256').update(text).digest('hex');

function sheetWithImages({ logo, map }) {
  return {
    id: 'cs_1718000000000_quay1',
    name: 'Quayside stills',
    brand: { companyName: 'Northlight Pictures', logo },
    job: { number: 'NL-114', title: 'Quayside stills', product: '', duration: '' },
    location: {
      day1: [{ id: 'cl_1718000000000_pier4', name: 'Pier 4', map: { imageUrl: map, imageWidth: 1, imageHeight: 1, annotations: [] } }],
    },
  };
}

function storedSheets(store) {
  return {
    [`slot cs_${activeSheetId(store)}`]: activeSheet(store),
    'legacy slot': storedValue(store, 'callsheet_app_v1'),
  };
}

appTest('a sheet holding 12 MB of images survives an edit, quit and relaunch unchanged', async (sandbox) => {
  const images = { logo: pngDataUrl(6 * MB), map: pngDataUrl(6 * MB) };
  sandbox.seedStore({ callsheet_app_v1: JSON.stringify(sheetWithImages(images)) });

  const first = await sandbox.launch(LAUNCH);
  assert.equal(await first.fieldValue('jobTitle'), 'Quayside stills');
  await first.typeInto('jobTitle', ' (wet weather)');
  const quitMs = await first.quit();

  const second = await sandbox.launch(LAUNCH);
  assert.equal(await second.fieldValue('jobTitle'), 'Quayside stills (wet weather)');
  await second.quit();

  for (const [where, sheet] of Object.entries(storedSheets(sandbox.readStore()))) {
    assert.equal(digest(sheet.brand.logo), digest(images.logo), `the logo in the ${where}`);
    assert.equal(digest(sheet.location.day1[0].map.imageUrl), digest(images.map), `the map in the ${where}`);
    assert.equal(sheet.job.title, 'Quayside stills (wet weather)', `the job title in the ${where}`);
  }
  console.log(
    `12 MB sheet: launch to ready ${first.startupMs.toFixed(0)} ms (relaunch ${second.startupMs.toFixed(0)} ms), ` +
      `quit ${quitMs.toFixed(0)} ms, store ${(sandbox.storeBytes() / MB).toFixed(1)} MB`,
  );
}, { timeout: TEST_TIMEOUT_MS });

const imageKeysOf = (store) => [...store.keys()].filter((key) => key.startsWith('callsheet_image_v1_'));
const sheetSlotsOf = (store) => [...store.keys()].filter((key) => key.startsWith('cs_')).map((key) => storedValue(store, key));

async function openDocument(app, path) {
  await answerPanels(app, [path]);
  await expectToast(app, () => pickMenu(app, 'open'), /^Opened /);
}

async function switchToNewWindow(app, known) {
  return waitFor(async () => {
    for (const handle of await app.driver.getAllWindowHandles()) {
      if (known.includes(handle)) continue;
      await app.driver.switchTo().window(handle);
      if (await app.run(() => document.documentElement.dataset.ready === '1')) return handle;
    }
    return null;
  }, 'the new window');
}

appTest('a document open in two windows keeps its images through an edit, a crash and a relaunch, each image stored once', async (sandbox) => {
  const images = { logo: pngDataUrl(2 * MB), map: pngDataUrl(2 * MB) };
  const path = join(sandbox.root, 'Quayside stills.tessaryn');
  writeFileSync(path, JSON.stringify(sheetWithImages(images)));

  const app = await sandbox.launch();
  const first = await app.driver.getWindowHandle();
  await openDocument(app, path);
  await pickMenu(app, 'new');
  await switchToNewWindow(app, [first]);
  await openDocument(app, path);
  await app.typeInto('jobTitle', ' (wet weather)');

  const edited = (store) => sheetSlotsOf(store).some((sheet) => sheet.job.title === 'Quayside stills (wet weather)');
  const crashed = await waitFor(async () => {
    const store = sandbox.readStore();
    return edited(store) ? store : null;
  }, 'the edit on disk');
  process.kill(app.pid, 'SIGKILL');
  await app.stop();

  const relaunched = await sandbox.launch(LAUNCH);
  assert.equal(await relaunched.fieldValue('jobTitle'), 'Quayside stills (wet weather)');
  await relaunched.quit();

  for (const [when, store] of [['after the crash', crashed], ['after the relaunch', sandbox.readStore()]]) {
    assert.equal(imageKeysOf(store).length, 2, `the logo and the map, once each, ${when}`);
    const sheets = [...sheetSlotsOf(store), storedValue(store, 'callsheet_app_v1')].filter((sheet) => sheet.job.title.startsWith('Quayside'));
    assert.ok(sheets.length >= 2, `the sheet's slot and the legacy slot ${when}`);
    for (const sheet of sheets) {
      assert.equal(digest(sheet.brand.logo), digest(images.logo), `the logo of ${sheet.id} ${when}`);
      assert.equal(digest(sheet.location.day1[0].map.imageUrl), digest(images.map), `the map of ${sheet.id} ${when}`);
    }
  }
}, { timeout: TEST_TIMEOUT_MS });
