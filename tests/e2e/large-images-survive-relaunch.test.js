import assert from 'node:assert/strict';
import { createHash, randomBytes } from 'node:crypto';
import { appTest } from './support/harness.js';
import { activeSheet, activeSheetId } from './support/store-file.js';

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
    'legacy slot': JSON.parse(store.get('callsheet_app_v1')),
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
