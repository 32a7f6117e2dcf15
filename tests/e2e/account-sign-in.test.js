// The account in the real app against the local backend: the gate's sign-up,
// sign-in and reset by e-mailed code, skipping it, a session kept across a
// relaunch (in the desktop keyring when there is one, else in the store), and
// sign-out wiping the account's data from the device.
import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import { createClient } from '@supabase/supabase-js';
import { appTest } from './support/harness.js';
import { startDesktopKeyring } from './support/desktop-keyring.js';
import { answerConfirm } from './editor-actions.js';
import { pointAtBackend } from './cloud-account-actions.js';
import { startLocalBackend } from '../../cloud/local/server.mjs';

let backend;
before(async () => {
  backend = await startLocalBackend();
});
after(() => backend?.stop());

function launchAgainstBackend(sandbox, target = backend) {
  pointAtBackend(sandbox, target);
  return sandbox.launch();
}

const gateShown = (app) => app.run(() => document.getElementById('authGate').classList.contains('show'));
const gateHeading = (app) => app.run(() => document.querySelector('#authCard .auth-heading')?.textContent);
const click = (app, selector) => app.run((s) => document.querySelector(s).click(), selector);
const submitGate = (app) => click(app, '#authCard .auth-submit');

async function fillGate(app, fields) {
  for (const [id, text] of Object.entries(fields)) {
    await app.run((fieldId) => (document.getElementById(fieldId).value = ''), id);
    await app.typeInto(id, text);
  }
}

// The text of a shown error or success line of the gate.
const lineShown = (app, id) =>
  app.waitUntil(`const line = document.getElementById(${JSON.stringify(id)}); return line && !line.hidden && line.textContent;`,
    `the gate's ${id} line`);

async function waitSignedIn(app, email) {
  await app.waitUntil(() => !document.getElementById('authGate').classList.contains('show'), 'the gate to close');
  await app.waitUntil(`return document.getElementById('accountSection').textContent.includes(${JSON.stringify(email)});`,
    'the account line to name the user');
}

async function signUpOutside(email, password) {
  const client = createClient(backend.url, backend.anonKey, { auth: { persistSession: false } });
  const { error } = await client.auth.signUp({ email, password });
  assert.equal(error, null);
}

const SESSION_KEY = 'tessaryn_account_session_v1';
const storeKeys = (sandbox) => [...sandbox.readStore().keys()];

// The sheet was edited (a sign-in replaces its brand and libraries), so
// signing out offers to save it first; this answers "Don't save".
async function signOutWithoutSaving(app) {
  await app.run(() => (window.__pageBeforeSignOut = true));
  await click(app, '#signOutButton');
  await answerConfirm(app, true);
  await app.waitUntil(() => document.querySelector('.choice-backdrop')?.textContent.includes('before you sign out'),
    'the offer to save the edited sheet');
  await click(app, '.choice-backdrop [data-answer="1"]');
  await app.waitUntil(() => !window.__pageBeforeSignOut && document.documentElement.dataset.ready === '1' &&
    document.getElementById('authGate').classList.contains('show'), 'the reloaded editor to show the gate');
}

appTest('sign up, keep the session across a relaunch, sign out to a clean device, then sign in again', async (sandbox) => {
  const first = await launchAgainstBackend(sandbox);
  assert.equal(await gateShown(first), true, 'a configured app without a session shows the gate');
  assert.equal(await gateHeading(first), 'Welcome back');
  await click(first, '#authCard [data-mode="signup"]');
  assert.equal(await gateHeading(first), 'Create your account');
  await fillGate(first, { authName: 'Ann', authEmail: 'ann@example.com', authPassword: 'short' });
  await submitGate(first);
  assert.equal(await lineShown(first, 'authError'), 'Password must be at least 8 characters');
  await fillGate(first, { authPassword: 'harbour lights' });
  await submitGate(first);
  await waitSignedIn(first, 'ann@example.com');
  await first.typeInto('jobTitle', 'Pier night');
  await first.quit();

  const accountSheets = storeKeys(sandbox).filter((key) => key.startsWith('cs_'));
  assert.equal(accountSheets.length, 1);
  assert.ok(storeKeys(sandbox).includes(SESSION_KEY));

  const second = await sandbox.launch();
  assert.equal(await gateShown(second), false, 'the session survived the relaunch');
  await waitSignedIn(second, 'ann@example.com');
  await signOutWithoutSaving(second);
  assert.equal(await second.fieldValue('jobTitle'), '', 'the signed-out editor starts clean');
  await second.quit();
  const left = storeKeys(sandbox);
  assert.deepEqual(left.filter((key) => accountSheets.includes(key) || key === SESSION_KEY), [],
    'neither the account\'s sheet nor its session stays on the device');

  const third = await sandbox.launch();
  assert.equal(await gateShown(third), true);
  await fillGate(third, { authEmail: 'ann@example.com', authPassword: 'wrong password' });
  await submitGate(third);
  assert.equal(await lineShown(third, 'authError'), 'Invalid login credentials', 'the backend\'s own message');
  await fillGate(third, { authPassword: 'harbour lights' });
  await submitGate(third);
  await waitSignedIn(third, 'ann@example.com');
  await third.quit();
});

// The test's session bus has no keyring of its own at first: the session is
// kept in the store, then moves into the keyring once one is there.
appTest('with a desktop keyring the session moves into it, alone, survives a relaunch and leaves it at sign-out', async (sandbox) => {
  await signUpOutside('cai@example.com', 'tidal basin');
  const first = await launchAgainstBackend(sandbox);
  await fillGate(first, { authEmail: 'cai@example.com', authPassword: 'tidal basin' });
  await submitGate(first);
  await waitSignedIn(first, 'cai@example.com');
  await first.typeInto('jobTitle', 'Quay at dawn');
  await first.quit();
  assert.ok(storeKeys(sandbox).includes(SESSION_KEY), 'with no keyring the store keeps the session');

  const keyring = await startDesktopKeyring(sandbox);
  try {
    const second = await sandbox.launch();
    await waitSignedIn(second, 'cai@example.com');
    await second.quit();
    assert.equal(storeKeys(sandbox).includes(SESSION_KEY), false, 'the store no longer holds the session');
    const kept = JSON.parse(keyring.lookup({ item: SESSION_KEY }));
    assert.equal(typeof kept.refresh_token, 'string');

    const third = await sandbox.launch();
    assert.equal(await gateShown(third), false, 'the session in the keyring survived the relaunch');
    await waitSignedIn(third, 'cai@example.com');
    await signOutWithoutSaving(third);
    await third.quit();
    assert.equal(keyring.lookup({ item: SESSION_KEY }), null, 'sign-out takes the session out of the keyring');
    assert.equal(storeKeys(sandbox).includes(SESSION_KEY), false);
  } finally {
    await keyring.stop();
  }
});

appTest('a forgotten password is reset with the e-mailed code pasted with a space, and the gate can be skipped', async (sandbox) => {
  await signUpOutside('ben@example.com', 'first password');
  const app = await launchAgainstBackend(sandbox);
  await click(app, '#authCard [data-mode="forgot"]');
  assert.equal(await gateHeading(app), 'Reset password');
  await fillGate(app, { authEmail: 'ben@example.com' });
  await submitGate(app);
  assert.equal(await lineShown(app, 'authSuccess'), 'Code sent — check your inbox (and spam folder).');
  assert.equal(await gateHeading(app), 'Enter your code');
  const { code } = backend.outbox.findLast((mail) => mail.to === 'ben@example.com' && mail.type === 'recovery');

  await fillGate(app, { authCode: code.slice(0, 5), authPassword: 'second password' });
  await submitGate(app);
  assert.equal(await lineShown(app, 'authError'), 'Enter the code from the email');
  await fillGate(app, { authCode: `${code.slice(0, 3)} ${code.slice(3)}` });
  await submitGate(app);
  await waitSignedIn(app, 'ben@example.com');

  const client = createClient(backend.url, backend.anonKey, { auth: { persistSession: false } });
  assert.equal((await client.auth.signInWithPassword({ email: 'ben@example.com', password: 'second password' })).error, null,
    'the new password holds at the backend');
  await signOutWithoutSaving(app);
  await click(app, '#authCard [data-action="skip"]');
  assert.equal(await gateShown(app), false, 'skipping opens the editor');
  await app.quit();

  const relaunched = await sandbox.launch();
  assert.equal(await gateShown(relaunched), true, 'a skip lasts one run of the editor');
  await relaunched.quit();
});

appTest('work done before the first sign-in is offered to the account once per device', async (sandbox) => {
  sandbox.seedStore({
    callsheet_app_v1: JSON.stringify({
      brand: { companyName: 'Harbour Films' },
      contactsDB: [{ id: 'c_1_abcde', name: 'Dee Gaffer', phone: '0400 000 000' }, { id: 'c_2_abcde', name: '' }],
      locationsDB: [],
    }),
  });
  const app = await launchAgainstBackend(sandbox);
  await click(app, '#authCard [data-mode="signup"]');
  await fillGate(app, { authEmail: 'cat@example.com', authPassword: 'harbour lights' });
  await submitGate(app);
  await app.waitUntil(() => document.querySelector('.import-offer-backdrop'), 'the offer to bring local work in');
  assert.deepEqual(await app.run(() => [...document.querySelectorAll('.import-offer-list li')].map((li) => li.textContent)),
    ['Brand profile', '1 contact']);
  await click(app, '.import-offer-backdrop [data-answer="yes"]');
  await waitSignedIn(app, 'cat@example.com');

  const cat = createClient(backend.url, backend.anonKey, { auth: { persistSession: false } });
  await cat.auth.signInWithPassword({ email: 'cat@example.com', password: 'harbour lights' });
  assert.deepEqual((await cat.from('contacts').select('client_id, name')).data, [{ client_id: 'c_1_abcde', name: 'Dee Gaffer' }]);
  assert.equal((await cat.from('brand_profiles').select('blob').single()).data.blob.companyName, 'Harbour Films');

  await signOutWithoutSaving(app);
  await click(app, '#authCard [data-mode="signup"]');
  await fillGate(app, { authEmail: 'dan@example.com', authPassword: 'harbour lights' });
  await submitGate(app);
  await waitSignedIn(app, 'dan@example.com');
  assert.equal(await app.run(() => document.querySelector('.import-offer-backdrop')), null, 'a device that had an account offers no import again');
  await app.quit();
});

appTest('a sign-up that must confirm its address stays signed out and returns to sign-in', async (sandbox) => {
  const confirming = await startLocalBackend({ confirmEmail: true });
  try {
    const app = await launchAgainstBackend(sandbox, confirming);
    await click(app, '#authCard [data-mode="signup"]');
    await fillGate(app, { authEmail: 'fay@example.com', authPassword: 'harbour lights' });
    // The line shows only until the gate turns back, so every line shown is noted.
    await app.run(() => {
      window.__successLines = [];
      new MutationObserver(() => {
        const line = document.getElementById('authSuccess');
        if (line && !line.hidden) window.__successLines.push(line.textContent);
      }).observe(document.getElementById('authCard'), { subtree: true, childList: true, attributes: true, characterData: true });
    });
    await submitGate(app);
    await app.waitUntil(() => document.querySelector('#authCard .auth-heading')?.textContent === 'Welcome back', 'the gate to return to sign-in');
    assert.ok((await app.run(() => window.__successLines)).includes('Check your inbox to confirm your email, then sign in.'));
    assert.equal(await gateShown(app), true);
    assert.ok(confirming.outbox.some((mail) => mail.to === 'fay@example.com' && mail.type === 'signup'));
    await app.quit();
  } finally {
    await confirming.stop();
  }
});
