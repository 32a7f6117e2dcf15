// A D-Bus session bus of one sandbox's own. The services the bus starts on
// demand (the desktop keyring among them) run with the sandbox's folders, not
// those of whoever started the test run, so no test sees another's keyring or
// hands its files to another test's app; they end with the bus.
import { spawn } from 'node:child_process';
import { closeSync } from 'node:fs';
import { join } from 'node:path';
import { terminate, track } from './processes.js';

const READY_TIMEOUT_MS = 10_000;

// `env` is the sandbox's; it is given the bus's address.
export async function startSessionBus({ root, env, openLog }) {
  const address = `unix:path=${join(root, 'session-bus')}`;
  const busEnv = { ...env };
  delete busEnv.DBUS_SESSION_BUS_ADDRESS;
  const logFd = openLog('dbus-daemon');
  const daemon = spawn('dbus-daemon', ['--session', '--nofork', '--nopidfile', `--address=${address}`, '--print-address=1'], {
    env: busEnv, stdio: ['ignore', 'pipe', logFd],
  });
  closeSync(logFd);
  track(daemon.pid);
  // It prints its address once it listens.
  await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('dbus-daemon did not start')), READY_TIMEOUT_MS);
    daemon.stdout.once('data', () => {
      clearTimeout(timer);
      resolve();
    });
    daemon.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`dbus-daemon exited (${code})`));
    });
  });
  env.DBUS_SESSION_BUS_ADDRESS = address;
  return { stop: () => terminate(daemon.pid) };
}
