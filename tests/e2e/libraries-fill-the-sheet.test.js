// The contacts and locations libraries in the running app: typed people land
// in the library, and picks from the name inputs' suggestions fill the sheet.
import assert from 'node:assert/strict';
import { appTest } from './support/harness.js';
import { callSheetRecord } from './call-sheet-documents.js';
import { expectToast, pressKeysIn, windowTitle } from './editor-actions.js';
import { blankContact } from '../../editor/model/library/contacts.js';
import { blankLocation } from '../../editor/model/library/locations.js';

function seededSheet() {
  const sheet = callSheetRecord({ title: 'Library job' });
  sheet.crew = [{ role: '', name: '', agt: '', mobile: '', email: 'kept@example.com', days: { 1: { required: true, calltime: '' } } }];
  sheet.contactsDB = [
    Object.assign(blankContact(), { name: 'Ana Lima', role: 'Gaffer', phone: '0411 234 567', email: 'ana@example.com', category: 'Crew' }),
    Object.assign(blankContact(), { name: 'Anaïs Dupont', role: 'Lead', category: 'Cast' }),
  ];
  sheet.locationsDB = [
    Object.assign(blankLocation(), { name: 'Harbour Studio', address: '7 Quay Lane', contact: 'Rhonda', hospital: 'St Vincent', usedCount: 2 }),
  ];
  return sheet;
}

const press = async (app, ...keys) => pressKeysIn(await windowTitle(app), keys);

appTest('a suggestion picked from the keyboard fills only the crew row\'s empty fields', async (sandbox) => {
  sandbox.seedStore({ callsheet_app_v1: JSON.stringify(seededSheet()) });
  const app = await sandbox.launch();
  await app.typeInto('crew-name-0', 'ana');
  const items = await app.waitUntil(
    () => [...document.querySelectorAll('.autocomplete-dropdown .ac-name')].map((n) => n.textContent),
    'the suggestions show',
  );
  assert.deepEqual(items, ['Ana Lima', 'Anaïs Dupont'], 'the crew hint lists crew first');
  assert.equal(await app.run(() => document.activeElement.id), 'crew-name-0', 'typing keeps the focus');

  await expectToast(app, () => press(app, 'Down', 'Up', 'Return'), /^Filled from contacts: Ana Lima$/);
  const row = await app.run(() => {
    const [cells] = [...document.querySelectorAll('#crewBody tr[data-row-index="0"]')];
    return [...cells.querySelectorAll('input[data-focus-key]')].slice(0, 5).map((input) => input.value);
  });
  assert.deepEqual(row, ['Gaffer', 'Ana Lima', '', '0411 234 567', 'kept@example.com']);
  assert.equal(await app.run(() => document.querySelector('.autocomplete-dropdown')), null);
  await app.quit();
});

appTest('a new crew name joins the library after the pause and shows in the Library view', async (sandbox) => {
  sandbox.seedStore({ callsheet_app_v1: JSON.stringify(seededSheet()) });
  const app = await sandbox.launch();
  assert.equal(await app.run(() => document.getElementById('libraryCount').textContent), '· 3');
  await app.typeInto('crew-name-0', 'Bob Marley');
  await app.waitUntil(() => document.getElementById('libraryCount').textContent === '· 4', 'the library counts the new person');
  await app.run(() => document.querySelector('.view-tab[data-view="library"]').click());
  const names = await app.waitUntil(
    () => [...document.querySelectorAll('#contactsListBody .lib-row-name')].map((n) => n.textContent).join(', '),
    'the Library lists the contacts',
  );
  assert.equal(names, 'Ana Lima, Anaïs Dupont, Bob Marley');
  await app.quit();
});

appTest('a saved location picked into a card fills it, prints on the sheet, and a new address is saved on leaving', async (sandbox) => {
  sandbox.seedStore({ callsheet_app_v1: JSON.stringify(seededSheet()) });
  const app = await sandbox.launch();
  const nameId = await app.run(() => document.querySelector('#locationPanel .loc-card input[id^="loc-name-"]').id);
  await app.run((id) => {
    document.getElementById(id).value = '';
  }, nameId);
  await app.typeInto(nameId, 'rhon');
  await app.waitUntil(() => document.querySelector('.autocomplete-dropdown .ac-item'), 'the location suggestion shows');
  await expectToast(app, () => press(app, 'Return'), /^Applied Harbour Studio$/);
  await app.waitUntil(
    () => document.getElementById('paginated-preview').textContent.includes('7 Quay Lane'),
    'the preview prints the picked address',
  );
  const card = await app.run(() => [...document.querySelectorAll('#locationPanel .loc-card [data-field]')].map((i) => i.value));
  assert.equal(card[0], 'Harbour Studio');
  assert.equal(card.includes('St Vincent'), true);

  await app.run(() => document.querySelector('#locationPanel .loc-add').click());
  const second = await app.waitUntil(() => document.querySelectorAll('#locationPanel .loc-card')[1]?.dataset.locId, 'a second card');
  await app.run((id) => document.querySelector(`.loc-card[data-loc-id="${id}"] [data-field="address"]`).focus(), second);
  await app.typeInto(await app.run((id) => {
    const input = document.querySelector(`.loc-card[data-loc-id="${id}"] [data-field="address"]`);
    input.id = 'second-address';
    return input.id;
  }, second), '12 New Street');
  await expectToast(app, () => app.run(() => document.getElementById('jobTitle').focus()), /^Saved “12 New Street” to Locations library$/);
  assert.equal(await app.run(() => document.getElementById('libraryCount').textContent), '· 4');
  await app.quit();
});
