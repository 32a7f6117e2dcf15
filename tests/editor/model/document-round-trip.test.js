import { test, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { freshWindow, storedJson } from './fixtures/fresh-window.js';
import { state } from '../../../editor/model/state.js';
import { on, EDITOR_EVENTS } from '../../../editor/model/events.js';
import { blank, layOverBlank, serialiseDocument } from '../../../editor/model/record.js';
import { applyDocumentSnapshot } from '../../../editor/model/document-snapshot.js';
import { LEGACY_SHEET_KEY } from '../../../editor/model/storage.js';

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
  assert.equal(serialiseDocument(), text);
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
