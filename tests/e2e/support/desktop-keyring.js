// A real desktop keyring for one test: gnome-keyring's Secret Service on the
// test's session bus, its login keyring made and unlocked with a throwaway
// password, in a data folder of the sandbox's own. It takes over from any
// keyring the sandbox's bus started earlier, and is stopped when the test is done.
import { execFileSync, spawn } from 'node:child_process';
import { closeSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { terminate, track } from './processes.js';

const READY_TIMEOUT_MS = 15_000;

export async function startDesktopKeyring(sandbox) {
  await sandbox.sessionBus();
  const env = { ...sandbox.env, XDG_DATA_HOME: join(sandbox.root, 'keyring-data') };
  mkdirSync(env.XDG_DATA_HOME);
  const logFd = sandbox.openLog('gnome-keyring-daemon');
  const daemon = spawn('gnome-keyring-daemon', ['--replace', '--foreground', '--unlock', '--components=secrets'], {
    env, stdio: ['pipe', 'pipe', logFd],
  });
  closeSync(logFd);
  track(daemon.pid);
  daemon.stdin.end('throwaway password');
  // It names its control folder once its keyring is unlocked and its name taken on the bus.
  await new Promise((resolve, reject) => {
    let out = '';
    const timer = setTimeout(() => reject(new Error('gnome-keyring-daemon did not start')), READY_TIMEOUT_MS);
    daemon.stdout.on('data', (chunk) => {
      out += chunk;
      if (out.includes('GNOME_KEYRING_CONTROL=')) {
        clearTimeout(timer);
        resolve();
      }
    });
    daemon.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`gnome-keyring-daemon exited (${code})`));
    });
  });
  return {
    // The secret of the item with these attributes, or null when there is none.
    lookup(attributes) {
      try {
        return execFileSync('secret-tool', ['lookup', ...Object.entries(attributes).flat()], { env: sandbox.env, encoding: 'utf8' });
      } catch (err) {
        if (err.status === 1) return null;
        throw err;
      }
    },
    stop: () => terminate(daemon.pid),
  };
}
