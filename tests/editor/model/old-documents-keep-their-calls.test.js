import { test, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { freshWindow } from './fixtures/fresh-window.js';
import { state } from '../../../editor/model/state.js';
import { blank, serialiseDocument } from '../../../editor/model/record.js';
import { loadAppState } from '../../../editor/model/storage.js';
import { applyDocumentSnapshot } from '../../../editor/model/document-snapshot.js';
import { getCalltimeOn, isRequiredOn } from '../../../editor/model/accessors.js';

beforeEach(() => {
  freshWindow();
  loadAppState();
  state.data = blank();
});

const DAYS = [
  { id: 1, label: 'Day 1', calltimes: [{ label: 'Crew Call', time: '0700', location: '' }] },
  { id: 2, label: 'Day 2', calltimes: [] },
];

// [what, kind, the row as an older version wrote it, [required, call] on days 1 and 2]
const OLD_ROWS = [
  ['crew with one call and a req list', 'crew', { role: 'Gaffer', name: 'Ana', req: [1], calltime: '0630' }, [[true, '0700'], [true, '0630']]],
  ['crew on every day without a call', 'crew', { role: 'Runner', name: 'Rob', req: ['all'], calltime: '' }, [[true, '0700'], [true, '']]],
  ['crew with one call and no req', 'crew', { role: 'Sound', name: 'Sol', calltime: '0545' }, [[true, '0700'], [true, '0545']]],
  ['cast called on the first day', 'cast', { role: 'Mum', name: 'Bea', mobile: '', call_1: '0815', call_2: '  ' }, [[true, '0815'], [false, '  ']]],
  ['cast called on the second day only', 'cast', { role: 'Kid', name: 'Cy', call_2: '1000' }, [[false, ''], [true, '1000']]],
  ['a current crew row beside them', 'crew', { role: 'Grip', name: 'Gus', days: { 1: { required: false, calltime: '' }, 2: { required: true, calltime: '0900' } } }, [[false, ''], [true, '0900']]],
];

function oldDocument() {
  const doc = { name: 'Old job', days: DAYS, crew: [], cast: [] };
  for (const [, kind, row] of OLD_ROWS) doc[kind].push(row);
  return JSON.stringify(doc, null, 2);
}

function callsOf(record) {
  const next = { crew: 0, cast: 0 };
  return OLD_ROWS.map(([what, kind]) => {
    const row = record[kind][next[kind]++];
    return [what, DAYS.map((day) => [isRequiredOn(row, day.id), getCalltimeOn(row, day.id)])];
  });
}

const EXPECTED = OLD_ROWS.map(([what, , , calls]) => [what, calls]);

test('every older shape keeps its calls when opened from a file, saved and opened again', () => {
  assert.equal(applyDocumentSnapshot(oldDocument(), '/Jobs/Old.marlowen'), true);
  assert.deepEqual(callsOf(state.data), EXPECTED, 'as opened');

  const saved = serialiseDocument();
  const written = JSON.parse(saved);
  for (const kind of ['crew', 'cast']) {
    for (const row of written[kind]) assert.deepEqual(Object.keys(row.days), ['1', '2'], `${row.name} has an entry per day`);
  }

  state.data = blank();
  assert.equal(applyDocumentSnapshot(saved, '/Jobs/Old.tessaryn'), true);
  assert.deepEqual(callsOf(state.data), EXPECTED, 'as reopened');
  const withoutLibraries = (text) => ({ ...JSON.parse(text), contactsDB: null, locationsDB: null });
  assert.deepEqual(withoutLibraries(serialiseDocument()), withoutLibraries(saved), 'a reopened document saves as it was');
});
