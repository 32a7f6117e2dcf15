// The brand and libraries follow the account between devices, in the real
// app against the local backend: each device is an app with its own data
// folder. Edits made while the backend is down wait in the store and go up
// by themselves once it is back, even across a relaunch.
import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import { createClient } from '@supabase/supabase-js';
import { appTest } from './support/harness.js';
import { AppSandbox } from './support/app-sandbox.js';
import { answerConfirm, waitFor } from './editor-actions.js';
import { pointAtBackend, signInThroughGate, skipOnboarding } from './cloud-account-actions.js';
import { startLocalBackend } from '../../cloud/local/server.mjs';

// Longer than the longest pause between a failed push and its retry.
const RETRY_WAIT_MS = 75_000;

let backend;
before(async () => {
  backend = await startLocalBackend();
});
after(() => backend?.stop());

const click = (app, selector) => app.run((s) => document.querySelector(s).click(), selector);
const pill = (app) => app.run(() => document.querySelector('#cloudPill .label')?.textContent);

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
    pointAtBackend(device, backend);
    const app = await device.launch();
    await signInThroughGate(app, email, 'harbour lights');
    await check(app);
    await app.quit();
  } finally {
    await device.dispose();
  }
}

appTest('a contact edited on one device appears on another, and a deleted one stays deleted', async (sandbox) => {
  pointAtBackend(sandbox, backend);
  const app = await sandbox.launch();
  await signInThroughGate(app, 'jo@example.com', 'harbour lights', { signUp: true });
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

appTest('edits made while the backend is down go up once it is back, across a relaunch', async (sandbox) => {
  pointAtBackend(sandbox, backend);
  const first = await sandbox.launch();
  await signInThroughGate(first, 'max@example.com', 'harbour lights', { signUp: true });
  await skipOnboarding(first);

  await backend.goDown();
  let relaunched;
  try {
    await first.run(addContact, 'Nia Offline');
    await first.waitUntil(() => document.querySelector('#cloudPill .label')?.textContent === 'Offline — changes saved on this device',
      'the pill to say so');
    assert.equal(await libraryNames(first), 'Nia Offline', 'editing works as before');
    await first.quit();

    relaunched = await sandbox.launch();
    await relaunched.run(addContact, 'Ola Relaunch');
    await relaunched.waitUntil(() => document.querySelector('#cloudPill .label')?.textContent === 'Offline — changes saved on this device',
      'the pill to say so after the relaunch');
  } finally {
    await backend.comeBack();
  }
  // The app's next retry finds the backend; retries are at most a minute apart.
  await waitFor(async () => (await cloudNames('max@example.com')) === 'Nia Offline, Ola Relaunch', 'the waiting edits in the account',
    RETRY_WAIT_MS);
  await relaunched.waitUntil(() => document.querySelector('#cloudPill .label')?.textContent === 'Synced', 'the pill to say Synced');
  await relaunched.quit();
}, { timeout: 300_000 });
