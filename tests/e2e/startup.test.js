import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { appTest } from './support/harness.js';
import { bigSheet } from '../engine/big-sheet.js';

appTest('the app starts with its own editor document, ready to edit', async (sandbox) => {
  const app = await sandbox.launch();
  const page = await app.run(() => ({
    origin: location.origin,
    ready: document.documentElement.dataset.ready,
    hasJobTitle: document.getElementById('jobTitle') !== null,
  }));
  assert.deepEqual(page, { origin: 'tessaryn://app', ready: '1', hasJobTitle: true });
  await app.quit();
});

appTest('the editor and the host report the version the build was made with', async (sandbox) => {
  const app = await sandbox.launch();
  const cmake = readFileSync(new URL('../../CMakeLists.txt', import.meta.url), 'utf8');
  const projectVersion = /project\(tessaryn VERSION (\S+)/.exec(cmake)[1];
  const editorVersion = await app.run(() => globalThis.TESSARYN_CONFIG.appVersion);
  const hostVersion = (await app.driver.getCapabilities()).get('browserVersion');
  assert.deepEqual({ editorVersion, hostVersion }, { editorVersion: projectVersion, hostVersion: projectVersion });
  await app.quit();
});

// The tables below the editor's first screen are drawn after its first paint.
appTest('a large sheet starts with every table of the editor drawn, and a crew cell typed in at once reaches the pages', async (sandbox) => {
  const sheet = bigSheet();
  sandbox.seedStore({ callsheet_app_v1: JSON.stringify(sheet) });
  const app = await sandbox.launch();
  const rows = await app.run(() =>
    Object.fromEntries(['crewBody', 'castBody', 'agentsBody', 'accommodationBody', 'flightsBody'].map((id) => [id, document.getElementById(id).rows.length])));
  assert.deepEqual(rows, {
    crewBody: sheet.crew.length,
    castBody: sheet.cast.length,
    agentsBody: sheet.agents.length,
    accommodationBody: sheet.accommodation.length,
    flightsBody: sheet.flights.length,
  });
  const last = sheet.crew.length - 1;
  await app.typeInto(`crew-name-${last}`, ' Jr');
  const typed = JSON.stringify(`${sheet.crew[last].name} Jr`);
  await app.waitUntil(`return document.getElementById('paginated-preview').textContent.includes(${typed})`, 'the typed name is on the pages');
  await app.quit();
});
