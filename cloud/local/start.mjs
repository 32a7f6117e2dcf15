// Starts the local backend and, unless told not to, the app configured for
// it, on this machine alone. Stops everything when the app quits (or on
// Ctrl+C). E-mails the backend would send are printed here.
//
//   node cloud/local/start.mjs [--port N] [--confirm-email] [--no-app]
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startLocalBackend } from './server.mjs';
import { localFunctions } from './function-routes.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const flag = (name) => process.argv.includes(name);
const portAt = process.argv.indexOf('--port');

const functions = localFunctions();
const backend = await startLocalBackend({
  port: portAt > 0 ? Number(process.argv[portAt + 1]) : 0,
  confirmEmail: flag('--confirm-email'),
  functions,
  onMail: (mail) => console.log(`[outbox] to ${mail.to}: ${mail.subject} — ${mail.text}`),
});
console.log(`Local backend at ${backend.url}\n  supabaseUrl: ${backend.url}\n  supabaseAnonKey: ${backend.anonKey}`);

// The app reads the project from a configuration folder of its own here, so
// the producer's own configuration stays as it is.
const configHome = mkdtempSync(join(tmpdir(), 'tessaryn-local-cloud-'));
mkdirSync(join(configHome, 'tessaryn'));
writeFileSync(join(configHome, 'tessaryn', 'config.json'),
  JSON.stringify({ supabaseUrl: backend.url, supabaseAnonKey: backend.anonKey }, null, 2));

let stopping = null;
function stop() {
  stopping ??= backend.stop().finally(() => rmSync(configHome, { recursive: true, force: true }));
  return stopping;
}
process.on('SIGINT', () => stop().then(() => process.exit(0)));
process.on('SIGTERM', () => stop().then(() => process.exit(0)));

if (!flag('--no-app')) {
  const app = spawn(join(root, 'build', 'host', 'tessaryn'), [], {
    stdio: 'inherit', env: { ...process.env, XDG_CONFIG_HOME: configHome },
  });
  app.on('exit', () => stop().then(() => process.exit(0)));
} else {
  console.log(`App configuration written to ${join(configHome, 'tessaryn', 'config.json')}; Ctrl+C stops the backend.`);
}
