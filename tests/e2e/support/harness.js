// A node:test test that gets its own sandbox, prints what the app wrote when
// it fails and leaves no process behind.
import { test } from 'node:test';
import { AppSandbox } from './app-sandbox.js';

const TEST_TIMEOUT_MS = 180_000;

export function appTest(name, body, { timeout = TEST_TIMEOUT_MS } = {}) {
  test(name, { timeout }, async () => {
    const sandbox = new AppSandbox();
    let failed = true;
    try {
      await body(sandbox);
      failed = false;
    } finally {
      if (failed) sandbox.printLog();
      await sandbox.dispose({ keepFiles: failed });
    }
  });
}
