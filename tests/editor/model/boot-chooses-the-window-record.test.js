import { test, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { freshWindow, storedJson } from './fixtures/fresh-window.js';
import { state } from '../../../editor/model/state.js';
import { blank, blankBrand } from '../../../editor/model/record.js';
import { APP_STORAGE_KEY, LEGACY_SHEET_KEY, initialAppRecord } from '../../../editor/model/storage.js';
import { FILE_STATE_KEY, fileState, saveFileState, takeEarlierFileState } from '../../../editor/model/file-state.js';
import { ACTIVE_SHEET_KEY, registeredSheets, registryEntry, registryKey } from '../../../editor/model/registry.js';
import { bootRecord, SAMPLE_COMPANY_NAME } from '../../../editor/model/boot.js';

let backend;
beforeEach(() => {
  backend = freshWindow();
});

function storeApp(fields) {
  backend.setItem(APP_STORAGE_KEY, JSON.stringify({ ...initialAppRecord(), ...fields }));
}

function storeSheet(key, fields) {
  const record = { ...blank(), ...fields };
  backend.setItem(key, JSON.stringify(record));
  return record;
}

const registryIds = () => registeredSheets().map((e) => e.id).sort();

test('a new window starts blank with the brand profile and leaves the other sheet\'s file state alone', () => {
  const otherFile = { currentFilePath: '/Jobs/Other.tessaryn', documentName: 'Other', isDirty: true };
  const otherEntry = JSON.stringify({ id: 'cs_other', name: 'Other', lastModified: '', file: otherFile });
  backend.setItem(registryKey('cs_other'), otherEntry);
  storeApp({
    activeSheetId: 'cs_other',
    openSheets: [{ id: 'cs_other', name: 'Other', lastModified: '2024-01-01T00:00:00.000Z' }],
    brandProfile: { companyName: 'Acme', safety: 'Hats on', contacts: 'broken', invoicing: null, website: 'acme.test' },
  });

  assert.deepEqual(bootRecord({ sheet: 'cs_new', fresh: '1' }), { loaded: 'new-window' });

  const { data, app } = state;
  assert.equal(data.id, 'cs_new');
  assert.equal(data.name, 'Untitled');
  assert.deepEqual(data.crew, []);
  assert.equal(data.brand.companyName, 'Acme');
  assert.equal(data.brand.safety, 'Hats on');
  assert.equal(data.brand.website, 'acme.test');
  assert.deepEqual(data.brand.contacts, []);
  assert.deepEqual(data.brand.invoicing, blankBrand().invoicing);
  data.brand.companyName = 'Changed';
  assert.equal(app.brandProfile.companyName, 'Acme', 'the profile is copied, not shared');

  assert.deepEqual(fileState, { currentFilePath: null, documentName: 'Untitled', isDirty: false });
  assert.equal(backend.getItem(registryKey('cs_other')), otherEntry);
  assert.equal(app.activeSheetId, 'cs_new');
  assert.deepEqual(registryIds(), ['cs_new', 'cs_other']);
  assert.equal(storedJson(backend, 'cs_cs_new').id, 'cs_new');
});

test('a window restores its sheet slot and fills the lists the slot lacks', () => {
  storeApp({ activeSheetId: 'cs_mine' });
  backend.setItem('cs_cs_mine', JSON.stringify({ name: '', job: { product: 'Spot' }, crew: null, attachments: {} }));
  storeSheet(LEGACY_SHEET_KEY, { id: 'cs_legacy' });

  assert.deepEqual(bootRecord({}), { loaded: 'slot' });
  assert.equal(state.data.id, 'cs_mine');
  assert.equal(state.data.name, 'Untitled');
  assert.deepEqual(state.data.crew, []);
  assert.deepEqual(state.data.attachments, []);
  assert.equal(state.data.job.product, 'Spot');
});

test('a window opened with its own sheet id restores that sheet, not the active one', () => {
  storeApp({ activeSheetId: 'cs_other' });
  storeSheet('cs_cs_other', { id: 'cs_other' });
  storeSheet('cs_cs_mine', { id: 'cs_mine', name: 'Mine' });
  assert.deepEqual(bootRecord({ sheet: 'cs_mine' }), { loaded: 'slot' });
  assert.equal(state.data.name, 'Mine');
});

test('without a readable slot the legacy slot is migrated and registered', (t) => {
  t.mock.method(console, 'warn', () => {});
  storeApp({ activeSheetId: 'cs_gone' });
  backend.setItem('cs_cs_gone', '{ broken');
  storeSheet(LEGACY_SHEET_KEY, { id: 'cs_legacy', name: 'Legacy job' });

  assert.deepEqual(bootRecord({}), { loaded: 'legacy' });
  assert.equal(state.data.id, 'cs_legacy');
  assert.deepEqual(registryIds(), ['cs_legacy']);
  assert.equal(state.app.activeSheetId, 'cs_gone', 'an active id already set is kept');
  assert.equal(storedJson(backend, 'cs_cs_legacy').name, 'Legacy job');
});

test('the first run starts a registered blank sheet', () => {
  assert.deepEqual(bootRecord({}), { loaded: 'first-run' });
  const { id } = state.data;
  assert.match(id, /^cs_\d+_[0-9a-z]{0,5}$/);
  assert.equal(state.data.name, 'Untitled');
  assert.deepEqual(registryIds(), [id]);
  assert.equal(backend.getItem(ACTIVE_SHEET_KEY), id);
  assert.deepEqual(storedJson(backend, `cs_${id}`), state.data);
  assert.deepEqual(storedJson(backend, LEGACY_SHEET_KEY), state.data);
  assert.equal(state.app.brandProfile, null, 'an empty brand is not backfilled');
});

test('an unreadable legacy slot falls through to a blank sheet', (t) => {
  t.mock.method(console, 'warn', () => {});
  backend.setItem(LEGACY_SHEET_KEY, '[not a record]');
  assert.deepEqual(bootRecord({}), { loaded: 'first-run' });
});

test('the old sample sheet is recognised by its company or product name', (t) => {
  t.mock.method(console, 'info', () => {});
  const cases = [
    [{ brand: { ...blankBrand(), companyName: SAMPLE_COMPANY_NAME.toUpperCase() } }, true],
    [{ job: { product: 'Sample Shoot' } }, true],
    [{ job: { product: 'our SAMPLESHOOT day' } }, true],
    [{ job: { product: 'Sample \t  shoot' } }, true],
    [{ job: { product: 'Simple Shoot' } }, false],
    [{ brand: { ...blankBrand(), companyName: 'Quellmoor Films Pty' } }, false],
  ];
  for (const [fields, isSample] of cases) {
    backend = freshWindow();
    storeApp({ activeSheetId: 'cs_s', openSheets: [{ id: 'cs_s', name: 'S', lastModified: '' }] });
    storeSheet('cs_cs_s', { id: 'cs_s', ...fields });
    const { loaded } = bootRecord({});
    assert.equal(loaded, isSample ? 'first-run' : 'slot', JSON.stringify(fields));
  }
});

test('discarding the sample sheet removes its slot, registry entry and sample brand profile', (t) => {
  const info = t.mock.method(console, 'info', () => {});
  const sampleBrand = { ...blankBrand(), companyName: SAMPLE_COMPANY_NAME };
  storeApp({
    activeSheetId: 'cs_sample',
    openSheets: [{ id: 'cs_sample', name: 'Sample', lastModified: '' }, { id: 'cs_real', name: 'Real', lastModified: '' }],
    brandProfile: sampleBrand,
  });
  storeSheet('cs_cs_sample', { id: 'cs_sample', brand: sampleBrand });

  assert.deepEqual(bootRecord({}), { loaded: 'first-run' });

  assert.equal(backend.getItem('cs_cs_sample'), null);
  assert.notEqual(state.data.id, 'cs_sample');
  assert.deepEqual(registryIds(), ['cs_real', state.data.id].sort());
  assert.equal(storedJson(backend, APP_STORAGE_KEY).openSheets, undefined, 'no list left to bring the sample back');
  assert.equal(state.app.activeSheetId, state.data.id);
  assert.equal(state.app.brandProfile, null);
  assert.equal(state.data.brand.companyName, '');
  assert.ok(info.mock.calls.some((c) => String(c.arguments[0]).startsWith('[boot]')));
});

test('a machine without a brand profile adopts the loaded sheet\'s brand', () => {
  const cases = [
    [{ companyName: 'Acme' }, null, true],
    [{ contacts: [{ role: '', name: '', phone: '', email: '' }] }, null, true],
    [{ safety: 'Hats on' }, null, true],
    [{ address: '1 Long Rd' }, null, false],
    [{ companyName: 'Acme' }, blankBrand(), false],
  ];
  for (const [brandFields, profile, adopts] of cases) {
    backend = freshWindow();
    storeApp({ activeSheetId: 'cs_b', brandProfile: profile });
    storeSheet('cs_cs_b', { id: 'cs_b', brand: { ...blankBrand(), ...brandFields } });
    bootRecord({});
    const expected = adopts ? state.data.brand : profile;
    assert.deepEqual(state.app.brandProfile, expected, JSON.stringify(brandFields));
    assert.deepEqual(storedJson(backend, APP_STORAGE_KEY).brandProfile, expected);
    if (adopts) assert.notEqual(state.app.brandProfile, state.data.brand, 'a copy');
  }
});

// Sheets as a relaunch finds them: the window restores the sheet saved last,
// and with it only that sheet's own file state.
test('a relaunch pairs the restored sheet with its own file state and no other', () => {
  const fileOf = (path, isDirty) => ({ currentFilePath: path, documentName: path.slice(7, -9), isDirty });
  const cases = [
    // [active sheet, entries' file states, file state restored]
    ['cs_doc', { cs_doc: fileOf('/Jobs/Ferry.tessaryn', true), cs_old: fileOf('/Jobs/Other.tessaryn', false) }, fileOf('/Jobs/Ferry.tessaryn', true)],
    ['cs_old', { cs_doc: fileOf('/Jobs/Ferry.tessaryn', true), cs_old: fileOf('/Jobs/Other.tessaryn', false) }, fileOf('/Jobs/Other.tessaryn', false)],
    ['cs_old', { cs_doc: fileOf('/Jobs/Ferry.tessaryn', true) }, { currentFilePath: null, documentName: 'Untitled', isDirty: false }],
  ];
  for (const [active, files, expected] of cases) {
    backend = freshWindow();
    backend.setItem(ACTIVE_SHEET_KEY, active);
    for (const id of ['cs_doc', 'cs_old']) {
      storeSheet(`cs_${id}`, { id, name: id });
      const file = files[id];
      backend.setItem(registryKey(id), JSON.stringify({ id, name: id, lastModified: '', ...(file && { file }) }));
    }
    assert.deepEqual(bootRecord({}), { loaded: 'slot' });
    assert.equal(state.data.id, active);
    assert.deepEqual({ ...fileState }, expected, `${active} with ${Object.keys(files)}`);
  }
});

test('the file state is stored with the sheet the window edits', () => {
  storeApp({ activeSheetId: 'cs_mine' });
  storeSheet('cs_cs_mine', { id: 'cs_mine', name: 'Mine' });
  bootRecord({});
  Object.assign(fileState, { currentFilePath: '/Jobs/Mine.tessaryn', documentName: 'Mine', isDirty: true });
  saveFileState();
  assert.deepEqual(registryEntry('cs_mine').file, { currentFilePath: '/Jobs/Mine.tessaryn', documentName: 'Mine', isDirty: true });
  assert.equal(registryEntry('cs_mine').name, 'Mine');

  // A record without an id has nowhere to pair a path with.
  state.data = blank();
  saveFileState();
  assert.deepEqual(registeredSheets().map((e) => e.id), ['cs_mine']);
});

test('the one file state of an earlier version is not paired with the restored sheet at start-up', () => {
  backend.setItem(FILE_STATE_KEY, '{"currentFilePath":"/Jobs/Ferry.tessaryn","documentName":"Ferry","isDirty":true}');
  storeApp({ activeSheetId: 'cs_old', openSheets: [{ id: 'cs_old', name: 'Old', lastModified: '' }] });
  storeSheet('cs_cs_old', { id: 'cs_old', name: 'Old' });

  bootRecord({});
  assert.equal(state.data.id, 'cs_old');
  assert.deepEqual({ ...fileState }, { currentFilePath: null, documentName: 'Untitled', isDirty: false });
  // Handed out once, for the shell to check against the document itself.
  assert.deepEqual(takeEarlierFileState(), { currentFilePath: '/Jobs/Ferry.tessaryn', documentName: 'Ferry', isDirty: true });
  assert.equal(takeEarlierFileState(), null);
  for (const broken of ['{ broken', '{"currentFilePath":null,"documentName":"Typed"}', '[]']) {
    backend.setItem(FILE_STATE_KEY, broken);
    assert.equal(takeEarlierFileState(), null, broken);
    assert.equal(backend.getItem(FILE_STATE_KEY), null);
  }
});
