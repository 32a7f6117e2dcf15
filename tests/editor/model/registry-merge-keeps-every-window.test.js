import { test, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { freshWindow, storedJson } from './fixtures/fresh-window.js';
import { state } from '../../../editor/model/state.js';
import { on, EDITOR_EVENTS } from '../../../editor/model/events.js';
import { blank } from '../../../editor/model/record.js';
import { hostBackend, useBackend } from '../../../editor/model/kv-store.js';
import {
  APP_STORAGE_KEY,
  LEGACY_SHEET_KEY,
  initialAppRecord,
  loadAppState,
  registerSheet,
  save,
  saveAppState,
} from '../../../editor/model/storage.js';

let backend;
beforeEach(() => {
  backend = freshWindow();
});

// Each window holds its own records; both write the one shared store.
function openWindow(sheetId, name) {
  const app = loadAppState();
  const data = { ...blank(), id: sheetId, name };
  registerSheet(sheetId, name, app);
  return { app, data };
}

const storedIds = () => storedJson(backend, APP_STORAGE_KEY).openSheets.map((e) => e.id);

test('two windows that create sheets at the same moment both stay registered', () => {
  const a = openWindow('cs_a', 'Alpha');
  const b = openWindow('cs_b', 'Beta');

  saveAppState(a.app);
  saveAppState(b.app);
  assert.deepEqual(storedIds(), ['cs_b', 'cs_a']);
  assert.deepEqual(b.app.openSheets.map((e) => e.id), ['cs_b', 'cs_a'], 'the window takes the merged list');

  save(a.data, a.app);
  assert.deepEqual(storedIds(), ['cs_a', 'cs_b']);
});

test('a registry another window wrote between two saves is kept', () => {
  const sent = [];
  const host = hostBackend({}, (text) => sent.push(JSON.parse(text)));
  useBackend(host);
  const a = openWindow('cs_a', 'Alpha');
  save(a.data, a.app);
  const fromB = { ...initialAppRecord(), openSheets: [{ id: 'cs_c', name: 'Gamma', lastModified: '2000-01-01T00:00:00.000Z' }] };
  host.applyRemote(APP_STORAGE_KEY, JSON.stringify(fromB));
  save(a.data, a.app);
  host.flush();

  const [{ ops, values }] = sent;
  const [, index] = ops.find(([key]) => key === APP_STORAGE_KEY);
  assert.deepEqual(JSON.parse(values[index]).openSheets.map((e) => e.id), ['cs_a', 'cs_c']);
  assert.deepEqual(a.app.openSheets.map((e) => e.id), ['cs_a', 'cs_c']);
});

test('where both windows hold an entry, the writing window\'s version wins', () => {
  const a = openWindow('cs_a', 'Alpha');
  saveAppState(a.app);
  const b = { app: loadAppState() };
  b.app.openSheets[0].name = 'Renamed in B';
  b.app.settings.defaultCcProducers = false;
  saveAppState(b.app);

  a.app.openSheets[0].name = 'Renamed in A';
  saveAppState(a.app);
  const stored = storedJson(backend, APP_STORAGE_KEY);
  assert.deepEqual(stored.openSheets.map((e) => e.name), ['Renamed in A']);
  assert.equal(stored.settings.defaultCcProducers, true, 'other fields: last writer wins');
});

test('an entry removed in memory comes back from storage', () => {
  const a = openWindow('cs_a', 'Alpha');
  saveAppState(a.app);
  a.app.openSheets = [];
  saveAppState(a.app);
  assert.deepEqual(a.app.openSheets.map((e) => e.id), ['cs_a']);
});

test('save writes both slots and refreshes the registry entry', () => {
  const a = openWindow('cs_a', 'Alpha');
  a.app.openSheets[0].lastModified = '2000-01-01T00:00:00.000Z';
  a.data.name = 'Alpha v2';
  save(a.data, a.app);

  assert.deepEqual(storedJson(backend, 'cs_cs_a'), a.data);
  assert.deepEqual(storedJson(backend, LEGACY_SHEET_KEY), a.data);
  const [entry] = storedJson(backend, APP_STORAGE_KEY).openSheets;
  assert.equal(entry.name, 'Alpha v2');
  assert.notEqual(entry.lastModified, '2000-01-01T00:00:00.000Z');

  a.data.name = '';
  save(a.data, a.app);
  assert.equal(a.app.openSheets[0].name, 'Alpha v2', 'an empty name keeps the old one');
});

test('a record without an id is saved to the legacy slot only', () => {
  state.app = initialAppRecord();
  state.data = blank();
  save();
  assert.deepEqual(backend.keys(), [LEGACY_SHEET_KEY]);
});

test('a refused write is logged and the window keeps working', (t) => {
  const warn = t.mock.method(console, 'warn', () => {});
  const saved = [];
  const stop = on(EDITOR_EVENTS.saved, (detail) => saved.push(detail));
  const a = openWindow('cs_a', 'Alpha');
  backend.setItem = backend.setItemLater = () => {
    throw new Error('QuotaExceededError');
  };

  save(a.data, a.app);
  saveAppState(a.app);
  stop();

  assert.deepEqual(warn.mock.calls.map((c) => c.arguments[0]), ['save failed', 'Failed to save app state']);
  assert.deepEqual(saved, [{ stored: false }]);
  assert.equal(a.data.name, 'Alpha');
});

test('the app record is laid over the initial one, nested records key by key', (t) => {
  backend.setItem(APP_STORAGE_KEY, JSON.stringify({
    account: { hasSignedInBefore: true },
    settings: { senderIdentity: { fromName: 'Pat' } },
    openSheets: 'not a list',
    brandProfile: ['not', 'a', 'record'],
    activeSheetId: 'cs_x',
    laterField: 1,
  }));
  const app = loadAppState();
  assert.equal(state.app, app);
  assert.deepEqual(app.account, { user: null, hasSignedInBefore: true });
  assert.deepEqual(app.settings, {
    senderIdentity: { fromName: 'Pat', fromEmail: '', replyTo: '' },
    defaultCcProducers: true,
  });
  assert.deepEqual(app.openSheets, []);
  assert.equal(app.brandProfile, null);
  assert.equal(app.activeSheetId, 'cs_x');
  assert.equal(app.laterField, 1);

  const warn = t.mock.method(console, 'warn', () => {});
  backend.setItem(APP_STORAGE_KEY, '{ broken');
  assert.deepEqual(loadAppState(), initialAppRecord());
  assert.equal(warn.mock.calls[0].arguments[0], 'Failed to load app state');
});
