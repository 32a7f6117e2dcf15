import { test, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { freshWindow, storedJson } from './fixtures/fresh-window.js';
import { state } from '../../../editor/model/state.js';
import { on, EDITOR_EVENTS } from '../../../editor/model/events.js';
import { blank, layOverBlank, serialiseDocument } from '../../../editor/model/record.js';
import { applyDocumentSnapshot } from '../../../editor/model/document-snapshot.js';
import { LEGACY_SHEET_KEY } from '../../../editor/model/storage.js';
import { fileState } from '../../../editor/model/file-state.js';

let backend;
beforeEach(() => {
  backend = freshWindow();
});

function documentWithUnknownKeys() {
  const record = blank();
  record.id = 'cs_1700000000000_abcde';
  record.crew.push({ role: 'Gaffer', name: 'Ana', days: { 1: { required: true, calltime: '0700' } }, shoeSize: 9 });
  record.brand.website = 'https://example.test';
  record.activeLibrarySub = 'locations';
  record.futureFeature = { nested: [1, 'two', null], flag: false };
  return JSON.stringify(record, null, 2);
}

test('a document with keys the editor does not use is written back unchanged', () => {
  const text = documentWithUnknownKeys();
  assert.equal(serialiseDocument(layOverBlank(JSON.parse(text))), text);

  state.data = blank();
  assert.equal(applyDocumentSnapshot(text, '/Jobs/Shoot.tessaryn'), true);
  const written = JSON.parse(serialiseDocument());
  assert.deepEqual(written.contactsDB.map((c) => c.name), ['Ana'], 'the people join the window\'s library');
  written.contactsDB = [];
  assert.equal(JSON.stringify(written, null, 2), text);
});

test('a document is laid over a new record at the top level only', () => {
  const record = layOverBlank({ job: { product: 'Spot' }, sections: { cast: false }, extra: 1 });
  assert.deepEqual(record.job, { product: 'Spot' }, 'a present key replaces the value wholesale');
  assert.deepEqual(record.sections, { cast: false });
  assert.equal(record.name, 'Untitled', 'an absent key keeps the new-sheet value');
  assert.deepEqual(Object.keys(record).slice(-2), ['splitPos', 'extra']);
});

test('a "__proto__" key in a document stays plain data', () => {
  const record = layOverBlank(JSON.parse('{"__proto__": {"polluted": true}, "name": "X"}'));
  assert.equal(Object.getPrototypeOf(record), Object.prototype);
  assert.equal(record.polluted, undefined);
  assert.match(serialiseDocument(record), /"__proto__": \{\n\s+"polluted": true/);
});

test('opening a document keeps this window\'s libraries and saves the new record', () => {
  state.data = blank();
  state.data.contactsDB = [{ id: 'c_mine', name: 'Mine' }];
  const opened = blank();
  opened.id = 'cs_doc';
  opened.name = 'Their job';
  opened.contactsDB = [{ id: 'c_theirs', name: 'Theirs' }];
  opened.locationsDB = [{ id: 'l_theirs' }];
  opened.equipment.unit = { gearList: 'Radios\n\nWalkies' };
  const applied = [];
  const stop = on(EDITOR_EVENTS.documentApplied, (detail) => applied.push(detail));

  assert.equal(applyDocumentSnapshot(JSON.stringify(opened), null), true);
  stop();

  assert.deepEqual(state.data.contactsDB, [{ id: 'c_mine', name: 'Mine' }]);
  assert.deepEqual(state.data.locationsDB, []);
  assert.deepEqual(state.data.equipment.unit.items.map((i) => i.desc), ['Radios', 'Walkies']);
  assert.equal(storedJson(backend, 'cs_cs_doc').name, 'Their job');
  assert.equal(storedJson(backend, LEGACY_SHEET_KEY).id, 'cs_doc');
  assert.deepEqual(applied, [{ path: null }]);
});

test('a document that is not a JSON object is rejected and the record stays', (t) => {
  const errors = t.mock.method(console, 'error', () => {});
  for (const text of ['{ not json', '[1, 2]', 'null', '"text"']) {
    state.data = blank();
    state.data.name = 'Kept';
    const before = state.data;
    const rejected = [];
    const stop = on(EDITOR_EVENTS.documentRejected, (detail) => rejected.push(detail));

    assert.equal(applyDocumentSnapshot(text, '/Jobs/Bad.tessaryn'), false, text);
    stop();

    assert.equal(state.data, before);
    assert.equal(state.data.name, 'Kept');
    assert.equal(rejected.length, 1);
    assert.equal(backend.getItem(LEGACY_SHEET_KEY), null, 'nothing is saved');
  }
  assert.equal(errors.mock.calls[0].arguments[0], 'Failed to apply document');
});

test('a document of the wrong shape is refused before anything changes', (t) => {
  const errors = t.mock.method(console, 'error', () => {});
  state.data = blank();
  state.data.name = 'Kept';
  const before = state.data;
  const rejected = [];
  const stop = on(EDITOR_EVENTS.documentRejected, (detail) => rejected.push(detail));

  assert.equal(applyDocumentSnapshot(JSON.stringify({ name: 'Broken', crew: { ana: {} } }), '/Jobs/Broken.tessaryn'), false);
  stop();

  assert.equal(state.data, before);
  assert.equal(state.data.name, 'Kept');
  assert.equal(backend.getItem(LEGACY_SHEET_KEY), null, 'nothing is saved');
  assert.equal(rejected[0].drawn, false);
  assert.match(String(errors.mock.calls[0].arguments[1]), /document\.crew: expected a list, found object/);
});

test('when drawing the opened document fails, the record and file state go back', (t) => {
  const errors = t.mock.method(console, 'error', () => {});
  state.data = blank();
  state.data.name = 'Kept';
  state.data.contactsDB = [{ id: 'c_mine' }];
  const before = state.data;
  Object.assign(fileState, { currentFilePath: '/Jobs/Kept.tessaryn', documentName: 'Kept', isDirty: false });
  const rejected = [];
  const stops = [
    on(EDITOR_EVENTS.saved, () => {
      if (!fileState.isDirty) fileState.isDirty = true;
    }),
    on(EDITOR_EVENTS.documentApplied, () => {
      state.data.contactsDB.push({ id: 'c_merged' });
      throw new Error('drawing failed');
    }),
    on(EDITOR_EVENTS.documentRejected, (detail) => rejected.push(detail)),
  ];

  const opened = { ...blank(), id: 'cs_other', name: 'Other' };
  assert.equal(applyDocumentSnapshot(JSON.stringify(opened), '/Jobs/Other.tessaryn'), false);
  stops.forEach((stop) => stop());

  assert.equal(state.data, before);
  assert.deepEqual(state.data.contactsDB, [{ id: 'c_mine' }], 'the kept libraries are untouched');
  assert.deepEqual({ ...fileState }, { currentFilePath: '/Jobs/Kept.tessaryn', documentName: 'Kept', isDirty: false });
  assert.equal(storedJson(backend, LEGACY_SHEET_KEY).name, 'Kept', 'the stored record is this window\'s again');
  assert.equal(rejected.length, 1);
  assert.equal(rejected[0].drawn, true);
  assert.deepEqual(errors.mock.calls.map((call) => call.arguments[0]), ['[events] document-applied handler failed', 'Failed to apply document']);
});
