import assert from 'node:assert/strict';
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
