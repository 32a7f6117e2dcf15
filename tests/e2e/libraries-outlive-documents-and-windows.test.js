// The libraries belong to the producer: opening a document adds its people
// and keeps everyone already there, and two windows adding people at once
// both keep them across a relaunch.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { appTest } from './support/harness.js';
import { storedContactNames } from './support/store-file.js';
import { callSheetRecord, writeCallSheet } from './call-sheet-documents.js';
import { answerPanels, expectToast, pickMenu, pressKeysIn, switchToWindow, waitFor, windowTitle } from './editor-actions.js';
import { blankContact } from '../../editor/model/library/contacts.js';

function sheetKnowingAna() {
  const sheet = callSheetRecord({ title: 'Own job' });
  sheet.contactsDB = [Object.assign(blankContact(), { name: 'Ana Lima', phone: '0411 234 567' })];
  return sheet;
}

const libraryNames = async (app) => {
  await app.run(() => document.querySelector('.view-tab[data-view="library"]').click());
  return app.waitUntil(
    () => [...document.querySelectorAll('#contactsListBody .lib-row-name')].map((n) => n.textContent).join(', '),
    'the Library lists the contacts',
  );
};

appTest('opening a document merges its people and places into the library without losing anyone', async (sandbox) => {
  sandbox.seedStore({ callsheet_app_v1: JSON.stringify(sheetKnowingAna()) });
  const path = join(sandbox.root, 'Ferry.tessaryn');
  writeCallSheet(path, { title: 'Ferry at dawn', crewCount: 2 });
  const app = await sandbox.launch();
  await answerPanels(app, [path]);
  await expectToast(app, () => pickMenu(app, 'open'), /^Opened Ferry$/);
  assert.equal(await libraryNames(app), 'Ana Lima, Crew Member 1, Crew Member 2');
  assert.equal(await app.run(() => document.getElementById('librarySubCountLocations').textContent), '· 1', 'the same address is one place');
  await app.quit();
  assert.deepEqual(storedContactNames(sandbox.readStore()), ['Ana Lima', 'Crew Member 1', 'Crew Member 2']);

  const relaunched = await sandbox.launch();
  assert.equal(await libraryNames(relaunched), 'Ana Lima, Crew Member 1, Crew Member 2');
  await relaunched.quit();
});

function addContact(name) {
  document.getElementById('addContactButton').click();
  const input = document.getElementById('contact-edit-name');
  input.value = name;
  input.dispatchEvent(new InputEvent('input', { bubbles: true }));
}

appTest('two windows adding contacts at the same moment both keep them, see each other\'s at once and after a relaunch', async (sandbox) => {
  sandbox.seedStore({ callsheet_app_v1: JSON.stringify(sheetKnowingAna()) });
  const app = await sandbox.launch();
  pressKeysIn(await windowTitle(app), ['ctrl+n']);
  await waitFor(async () => (await app.windowCount()) === 2, 'two windows');
  const inWindow = (fresh) => switchToWindow(app, (wanted) => new URLSearchParams(location.search).has('sheet') === wanted, fresh);
  await inWindow(true);
  await app.waitForReady();
  await app.run(() => document.querySelector('.view-tab[data-view="library"]').click());
  await inWindow(false);
  await app.run(() => document.querySelector('.view-tab[data-view="library"]').click());

  // Both writes fall within one gathering of the store's writes.
  await app.run(addContact, 'Added in the first window');
  await inWindow(true);
  await app.run(addContact, 'Added in the second window');
  const everyone = ['Added in the first window', 'Added in the second window', 'Ana Lima'];
  for (const fresh of [true, false]) {
    await inWindow(fresh);
    await app.waitUntil(
      () => {
        const listed = [...document.querySelectorAll('#contactsListBody .lib-row-name')].map((n) => n.textContent);
        return listed.includes('Added in the first window') && listed.includes('Added in the second window');
      },
      `the ${fresh ? 'second' : 'first'} window lists both new contacts`,
    );
  }
  await app.quit();
  assert.deepEqual(storedContactNames(sandbox.readStore()), everyone);
  const relaunched = await sandbox.launch();
  assert.equal(await libraryNames(relaunched), everyone.join(', '));
  await relaunched.quit();
});

appTest('a contact named after its new entry was stored keeps the name across a relaunch', async (sandbox) => {
  sandbox.seedStore({ callsheet_app_v1: JSON.stringify(sheetKnowingAna()) });
  const app = await sandbox.launch();
  await app.run(() => {
    document.querySelector('.view-tab[data-view="library"]').click();
    document.getElementById('addContactButton').click();
    window.__tessarynStore.flush(); // the new, unnamed entry leaves before the name is typed, as when a person types
  });
  await app.run((name) => {
    const input = document.getElementById('contact-edit-name');
    input.value = name;
    input.dispatchEvent(new InputEvent('input', { bubbles: true }));
  }, 'Named later');
  await app.quit();
  const relaunched = await sandbox.launch();
  assert.equal(await libraryNames(relaunched), 'Ana Lima, Named later');
  await relaunched.quit();
});
