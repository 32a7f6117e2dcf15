import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { appTest } from './support/harness.js';

// A name with a space and a non-ASCII letter, which a file manager hands over
// as a percent-encoded URI.
const DOCUMENT_NAME = 'Überfahrt Tag 2';

function writeCallSheet(sandbox) {
  const folder = join(sandbox.root, 'Call sheets');
  mkdirSync(folder);
  const path = join(folder, `${DOCUMENT_NAME}.tessaryn`);
  writeFileSync(path, JSON.stringify({ name: DOCUMENT_NAME, job: { number: 'F-2', title: 'Night ferry crossing' } }));
  return path;
}

const openedDocument = (app) =>
  app.waitUntil(
    () =>
      document.getElementById('jobTitle').value === 'Night ferry crossing' &&
      document.getElementById('docTitleName').textContent,
    'the handed-over document is open',
  );

appTest('a file handed to the running app opens in its editor', async (sandbox) => {
  const path = writeCallSheet(sandbox);
  const app = await sandbox.launch();
  assert.equal(await sandbox.handOver(path), 0);
  assert.equal(await openedDocument(app), DOCUMENT_NAME);
  await app.quit();
});

appTest('a file the app is launched with opens once the editor is ready', async (sandbox) => {
  const app = await sandbox.launch({ args: [writeCallSheet(sandbox)] });
  assert.equal(await openedDocument(app), DOCUMENT_NAME);
  await app.quit();
});
