// Runs one benchmark case in an app sandbox of its own: the app's log is
// printed when the case fails, and the sandbox is removed either way.
import { AppSandbox } from '../tests/e2e/support/app-sandbox.js';

// run(sandbox) → what the case gives back.
export async function inSandbox(run) {
  const sandbox = new AppSandbox();
  try {
    return await run(sandbox);
  } catch (err) {
    sandbox.printLog();
    throw err;
  } finally {
    await sandbox.dispose();
  }
}
