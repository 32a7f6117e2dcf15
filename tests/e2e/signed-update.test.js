// Check for Updates against a local HTTPS release server: the release
// script's own bundle and manifest, signed with a key pair made for the
// test and served with a certificate of the test's own authority, which the
// test build trusts through its update settings file.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { chmodSync, copyFileSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:https';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { appTest } from './support/harness.js';
import { APP_BINARY } from './support/running-app.js';
import { expectToast, pickMenu, waitFor } from './editor-actions.js';

const REPO = fileURLToPath(new URL('../../', import.meta.url));
const BUILD = join(REPO, 'build');
const INSTALLER = join(BUILD, 'host', 'tessaryn-update-installer');
const BEFORE_UPDATE = 'the version before the update\n';
const UPDATE_WAIT_MS = 60_000;

// Where this build reads its update settings: a build setting of test builds.
function testSettingsPath() {
  const cache = readFileSync(join(BUILD, 'CMakeCache.txt'), 'utf8');
  const path = cache.match(/^TESSARYN_UPDATE_TEST_SETTINGS:FILEPATH=(.*)$/m)?.[1];
  assert.ok(path, 'configure the build with -DTESSARYN_UPDATE_TEST_SETTINGS=<file> (scripts/run-tests.sh does)');
  return path;
}

const run = (command, args, options = {}) => execFileSync(command, args, { stdio: ['ignore', 'pipe', 'pipe'], ...options });

function makeCertificates(folder) {
  const at = (name) => join(folder, name);
  const ec = ['-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes'];
  run('openssl', ['req', '-x509', ...ec, '-keyout', at('ca.key'), '-out', at('ca.pem'), '-days', '2', '-subj', '/CN=Tessaryn test authority',
    '-addext', 'basicConstraints=critical,CA:TRUE', '-addext', 'keyUsage=critical,keyCertSign']);
  run('openssl', ['req', ...ec, '-keyout', at('server.key'), '-out', at('server.csr'), '-subj', '/CN=127.0.0.1']);
  writeFileSync(at('server.ext'), 'subjectAltName=IP:127.0.0.1\nextendedKeyUsage=serverAuth\nbasicConstraints=CA:FALSE\n');
  run('openssl', ['x509', '-req', '-in', at('server.csr'), '-CA', at('ca.pem'), '-CAkey', at('ca.key'), '-CAcreateserial',
    '-out', at('server.pem'), '-days', '2', '-extfile', at('server.ext')]);
  return { ca: at('ca.pem'), key: readFileSync(at('server.key')), cert: readFileSync(at('server.pem')) };
}

const release = {};
const served = new Map();
let server;

before(async () => {
  release.folder = mkdtempSync(join(tmpdir(), 'tessaryn-release-'));
  const certificates = makeCertificates(release.folder);
  server = createServer({ key: certificates.key, cert: certificates.cert }, (request, response) => {
    const body = served.get(request.url);
    response.writeHead(body ? 200 : 404, body ? { 'Content-Length': body.length } : {});
    response.end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const base = `https://127.0.0.1:${server.address().port}`;

  const keyFile = join(release.folder, 'release.key');
  const publicFile = join(release.folder, 'release.pub');
  run('minisign', ['-G', '-W', '-p', publicFile, '-s', keyFile]);
  const out = join(release.folder, 'out');
  run(join(REPO, 'scripts', 'release.sh'), ['--from-build', BUILD, '--key', keyFile, '--url-base', `${base}/files/`, '--notes', 'Faster export', '--out', out]);
  release.manifest = JSON.parse(readFileSync(join(out, 'latest.json'), 'utf8'));
  const [bundleName] = readdirSync(out).filter((name) => name.endsWith('.tar.gz'));
  release.bundle = readFileSync(join(out, bundleName));
  release.bundlePath = `/files/${bundleName}`;
  release.marker = `${release.manifest.version}\n`;

  release.settings = testSettingsPath();
  writeFileSync(release.settings, JSON.stringify({
    endpoint: `${base}/latest.json`,
    publicKey: readFileSync(publicFile).toString('base64'),
    caFile: certificates.ca,
  }));
});

after(() => {
  server?.close();
  // The build then says its test settings are missing rather than naming a gone server.
  if (release.settings) rmSync(release.settings, { force: true });
  rmSync(release.folder, { recursive: true, force: true });
});

function serve({ version, bundle = release.bundle }) {
  served.set('/latest.json', Buffer.from(JSON.stringify({ ...release.manifest, version })));
  served.set(release.bundlePath, bundle);
}

// An installation of the build the user may replace, as the release bundle
// makes one.
function installTestCopy(sandbox) {
  const root = join(sandbox.root, 'apps', 'tessaryn');
  mkdirSync(join(root, 'bin'), { recursive: true });
  copyFileSync(APP_BINARY, join(root, 'bin', 'tessaryn'));
  copyFileSync(INSTALLER, join(root, 'bin', 'tessaryn-update-installer'));
  chmodSync(join(root, 'bin', 'tessaryn'), 0o755);
  writeFileSync(join(root, '.tessaryn-bundle'), BEFORE_UPDATE);
  return { root, binary: join(root, 'bin', 'tessaryn'), marker: () => readFileSync(join(root, '.tessaryn-bundle'), 'utf8') };
}

function visibleWindows(app) {
  try {
    return run('xdotool', ['search', '--onlyvisible', '--pid', String(app.pid)], { encoding: 'utf8' }).trim().split('\n');
  } catch {
    return [];
  }
}

// The native confirmation is a real GTK dialog; it is answered with the
// keyboard, as a person would.
async function acceptNativeConfirmation(app, before) {
  const dialog = await waitFor(async () => visibleWindows(app).find((id) => !before.includes(id)), 'the native confirmation');
  run('xdotool', ['windowfocus', '--sync', dialog]);
  run('xdotool', ['key', '--clearmodifiers', 'Return']);
}

async function checkAndAccept(app) {
  const before = visibleWindows(app);
  await pickMenu(app, 'check_updates');
  await acceptNativeConfirmation(app, before);
}

appTest('the release on offer is the running version: up to date, nothing asked', async (sandbox) => {
  serve({ version: release.manifest.version });
  const app = await sandbox.launch();
  await expectToast(app, () => pickMenu(app, 'check_updates'), /^You're up to date ✓$/);
  await app.quit();
});

appTest('a newer signed release is installed over the installation and runs from the next launch', async (sandbox) => {
  serve({ version: '99.0.0' });
  const installed = installTestCopy(sandbox);
  const app = await sandbox.launch({ binary: installed.binary });
  await expectToast(app, () => checkAndAccept(app), /^Update finished — relaunch Tessaryn to use it$/, UPDATE_WAIT_MS);
  assert.equal(installed.marker(), release.marker);
  assert.deepEqual(readdirSync(join(installed.root, '..')), ['tessaryn'], 'no staging folder is left');
  await app.quit();

  const relaunched = await sandbox.launch({ binary: installed.binary });
  assert.equal(await relaunched.run(() => globalThis.TESSARYN_CONFIG.appVersion), release.manifest.version);
  await relaunched.quit();
});

appTest('a bundle changed after signing installs nothing and says the update failed', async (sandbox) => {
  const tampered = Buffer.from(release.bundle);
  tampered[tampered.length >> 1] ^= 0xff;
  serve({ version: '99.0.0', bundle: tampered });
  const installed = installTestCopy(sandbox);
  const app = await sandbox.launch({ binary: installed.binary });
  await expectToast(app, () => checkAndAccept(app), /^Update check failed — see console$/, UPDATE_WAIT_MS);
  assert.equal(installed.marker(), BEFORE_UPDATE);
  assert.deepEqual(readdirSync(join(installed.root, '..')), ['tessaryn']);
  await app.quit();
});
