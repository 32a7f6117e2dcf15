// One WebKitWebDriver per app launch, listening on a free loopback port. The
// app it starts inherits its environment, its output, its folder and its
// core file limit: a crash leaves a core dump (kernel pattern "core") in
// that folder.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { setTimeout as sleep } from 'node:timers/promises';
import { isRunning, terminate, track } from './processes.js';

const STARTUP_TIMEOUT_MS = 10_000;

function freeLoopbackPort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function waitUntilServing(url, pid) {
  const deadline = Date.now() + STARTUP_TIMEOUT_MS;
  while (Date.now() < deadline) {
    if (!isRunning(pid)) throw new Error('WebKitWebDriver exited during start-up (see the log)');
    try {
      if ((await fetch(`${url}/status`)).ok) return;
    } catch {
      // Not listening yet.
    }
    await sleep(50);
  }
  throw new Error(`WebKitWebDriver did not answer on ${url} within ${STARTUP_TIMEOUT_MS} ms`);
}

export async function startWebDriver({ env, cwd, logFd }) {
  const port = await freeLoopbackPort();
  // prlimit sets the limit and then becomes WebKitWebDriver (same process).
  const child = spawn('prlimit', ['--core=unlimited', '--', 'WebKitWebDriver', `--port=${port}`, '--host=127.0.0.1'], {
    env,
    cwd,
    stdio: ['ignore', logFd, logFd],
  });
  if (child.pid === undefined) throw new Error('Could not start WebKitWebDriver (is webkit2gtk-driver installed?)');
  child.on('error', () => {}); // its exit is noticed through /proc
  track(child.pid);
  const url = `http://127.0.0.1:${port}`;
  try {
    await waitUntilServing(url, child.pid);
  } catch (err) {
    await terminate(child.pid);
    throw err;
  }
  return { url, pid: child.pid, stop: () => terminate(child.pid) };
}
