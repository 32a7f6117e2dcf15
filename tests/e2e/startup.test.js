import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { appTest } from './support/harness.js';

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
