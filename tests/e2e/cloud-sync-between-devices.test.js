// The brand and libraries follow the account between devices, in the real
// app against the local backend: each device is an app with its own data
// folder. Edits made while the backend cannot be reached wait in the store
// and go up by themselves, even across a relaunch.
import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import { createServer } from 'node:net';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { createClient } from '@supabase/supabase-js';
import { appTest } from './support/harness.js';
import { AppSandbox } from './support/app-sandbox.js';
import { answerConfirm, waitFor } from './editor-actions.js';
import { startLocalBackend } from '../../cloud/local/server.mjs';

let backend;
before(async () => {
  backend = await startLocalBackend();
});
after(() => backend?.stop());

function pointAt(sandbox, url) {
  const folder = join(sandbox.env.XDG_CONFIG_HOME, 'tessaryn');
  mkdirSync(folder, { recursive: true });
  writeFileSync(join(folder, 'config.json'), JSON.stringify({ supabaseUrl: url, supabaseAnonKey: backend.anonKey }));
}

// An address where no backend answers.
async function deadUrl() {
  const server = createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return `http://127.0.0.1:${port}`;
}

const click = (app, selector) => app.run((s) => document.querySelector(s).click(), selector);
const pill = (app) => app.run(() => document.querySelector('#cloudPill .label')?.textContent);

async function signIn(app, email, password, { signUp = false } = {}) {
  if (signUp) await click(app, '#authCard [data-mode="signup"]');
  for (const [id, text] of [['authEmail', email], ['authPassword', password]]) await app.typeInto(id, text);
  await click(app, '#authCard .auth-submit');
  await app.waitUntil(() => !document.getElementById('authGate').classList.contains('show'), 'the gate to close');
}

async function skipOnboarding(app) {
  await app.waitUntil(() => document.getElementById('onboarding').classList.contains('show'), 'the onboarding wizard');
  await click(app, '[data-onb-action="skip"]');
  await answerConfirm(app, true);
  await app.waitUntil(() => !document.getElementById('onboarding').classList.contains('show'), 'the wizard to close');
}

function addContact(name) {
  document.querySelector('.view-tab[data-view="library"]').click();
  document.getElementById('addContactButton').click();
  const input = document.getElementById('contact-edit-name');
  input.value = name;
  input.dispatchEvent(new InputEvent('input', { bubbles: true }));
}

const libraryNames = async (app) => {
  await click(app, '.view-tab[data-view="library"]');
  return app.run(() => [...document.querySelectorAll('#contactsListBody .lib-row-name')].map((n) => n.textContent).sort().join(', '));
};

async function cloudNames(email) {
  const client = createClient(backend.url, backend.anonKey, { auth: { persistSession: false } });
  await client.auth.signInWithPassword({ email, password: 'harbour lights' });
  const { data } = await client.from('contacts').select('name');
  return data.map((row) => row.name).sort().join(', ');
}

async function onSecondDevice(email, check) {
  const device = new AppSandbox();
  try {
    pointAt(device, backend.url);
    const app = await device.launch();
    await signIn(app, email, 'harbour lights');
    await check(app);
    await app.quit();
  } finally {
    await device.dispose();
  }
}

appTest('a contact edited on one device appears on another, and a deleted one stays deleted', async (sandbox) => {
  pointAt(sandbox, backend.url);
  const app = await sandbox.launch();
  await signIn(app, 'jo@example.com', 'harbour lights', { signUp: true });
  await skipOnboarding(app);
  await app.run(addContact, 'Kai Grip');
  await app.run(addContact, 'Lou Gaffer');
  await waitFor(async () => (await cloudNames('jo@example.com')) === 'Kai Grip, Lou Gaffer', 'both contacts in the account');
  assert.equal(await pill(app), 'Synced');

  await app.run(() => {
    const row = [...document.querySelectorAll('#contactsListBody .lib-row-name')].find((n) => n.textContent === 'Lou Gaffer');
    row.click();
    document.querySelector('#contactsEditPane .btn-ghost-danger').click();
  });
  await answerConfirm(app, true);
  await waitFor(async () => (await cloudNames('jo@example.com')) === 'Kai Grip', 'the deletion in the account');
  await app.quit();

  await onSecondDevice('jo@example.com', async (second) => {
    await second.waitUntil(() => document.documentElement.dataset.ready === '1', 'the editor');
    assert.equal(await libraryNames(second), 'Kai Grip');
  });
});

appTest('edits made while the backend cannot be reached go up once it can, across a relaunch', async (sandbox) => {
  pointAt(sandbox, backend.url);
  const first = await sandbox.launch();
  await signIn(first, 'max@example.com', 'harbour lights', { signUp: true });
  await skipOnboarding(first);
  await first.quit();

  pointAt(sandbox, await deadUrl());
  const offline = await sandbox.launch();
  await offline.run(addContact, 'Nia Offline');
  await offline.waitUntil(() => /Offline|Sync error/.test(document.querySelector('#cloudPill .label')?.textContent ?? ''), 'the pill to say so');
  assert.equal(await libraryNames(offline), 'Nia Offline', 'editing works as before');
  await offline.quit();
  assert.equal(await cloudNames('max@example.com'), '');

  pointAt(sandbox, backend.url);
  const online = await sandbox.launch();
  await waitFor(async () => (await cloudNames('max@example.com')) === 'Nia Offline', 'the waiting edit in the account');
  await online.waitUntil(() => document.querySelector('#cloudPill .label')?.textContent === 'Synced', 'the pill to say Synced');
  await online.quit();
});
