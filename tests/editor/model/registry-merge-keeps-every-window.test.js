import { test, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { freshWindow, storedJson } from './fixtures/fresh-window.js';
import { state } from '../../../editor/model/state.js';
import { on, EDITOR_EVENTS } from '../../../editor/model/events.js';
import { blank } from '../../../editor/model/record.js';
import { APP_STORAGE_KEY, LEGACY_SHEET_KEY, initialAppRecord, loadAppState, save, saveAppState } from '../../../editor/model/storage.js';
import {
  ACTIVE_SHEET_KEY,
  forgetSheet,
  registerSheet,
  registeredSheets,
  registryEntry,
  registryKey,
} from '../../../editor/model/registry.js';

let backend;
beforeEach(() => {
  backend = freshWindow();
});

// Each window holds its own records; all of them write the one shared store.
function openWindow(sheetId, name) {
  const app = loadAppState();
  const data = { ...blank(), id: sheetId, name };
  registerSheet(sheetId, name);
  return { app, data };
}

const storedIds = () => registeredSheets().map((e) => e.id).sort();

test('windows that register, save and forget sheets at the same moment keep each other\'s entries', () => {
  const a = openWindow('cs_a', 'Alpha');
  const b = openWindow('cs_b', 'Beta');
  save(b.data, b.app);
  save(a.data, a.app);
  assert.deepEqual(storedIds(), ['cs_a', 'cs_b']);

  // A removal is final, and takes nothing but its own entry.
  forgetSheet('cs_a');
  const c = openWindow('cs_c', 'Gamma');
  saveAppState(b.app);
  saveAppState(c.app);
  assert.deepEqual(storedIds(), ['cs_b', 'cs_c']);
  assert.equal(registryEntry('cs_a'), null);
});

test('save writes both slots, refreshes the registry entry and makes the sheet the one a relaunch restores', () => {
  const a = openWindow('cs_a', 'Alpha');
  backend.setItem(registryKey('cs_a'), JSON.stringify({ id: 'cs_a', name: 'Alpha', lastModified: '2000-01-01T00:00:00.000Z' }));
  a.data.name = 'Alpha v2';
  save(a.data, a.app);

  assert.deepEqual(storedJson(backend, 'cs_cs_a'), a.data);
  assert.deepEqual(storedJson(backend, LEGACY_SHEET_KEY), a.data);
  const entry = registryEntry('cs_a');
  assert.equal(entry.name, 'Alpha v2');
  assert.match(entry.lastModified, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
  assert.notEqual(entry.lastModified, '2000-01-01T00:00:00.000Z');
  assert.equal(backend.getItem(ACTIVE_SHEET_KEY), 'cs_a');
  assert.equal(loadAppState().activeSheetId, 'cs_a');

  a.data.name = '';
  save(a.data, a.app);
  assert.equal(registryEntry('cs_a').name, 'Alpha v2', 'an empty name keeps the old one');

  // A sheet that came from a document is registered by its first save.
  const opened = { ...blank(), id: 'cs_doc', name: 'From a file' };
  save(opened, a.app);
  assert.equal(registryEntry('cs_doc').name, 'From a file');
  assert.equal(a.app.activeSheetId, 'cs_doc');
});

test('a keystroke\'s save leaves the app record, and its brand images, alone', () => {
  const a = openWindow('cs_a', 'Alpha');
  a.app.brandProfile = { logo: 'data:image/png;base64,AAAA' };
  saveAppState(a.app);
  const written = [];
  const setItem = backend.setItem;
  const setItemLater = backend.setItemLater;
  backend.setItem = (key, value) => (written.push(key), setItem(key, value));
  backend.setItemLater = (key, value) => (written.push(key), setItemLater(key, value));
  save(a.data, a.app);
  assert.deepEqual(written.sort(), [LEGACY_SHEET_KEY, 'cs_cs_a', ACTIVE_SHEET_KEY, registryKey('cs_a')].sort());
});

test('a store from an earlier version moves its registry and active sheet out of the app record once', () => {
  const earlier = {
    ...initialAppRecord(),
    activeSheetId: 'cs_b',
    openSheets: [
      { id: 'cs_a', name: 'Alpha', lastModified: '2024-01-01T00:00:00.000Z' },
      { id: 'cs_b', name: 'Beta', lastModified: '2024-01-02T00:00:00.000Z' },
      'not an entry',
    ],
    settings: { defaultCcProducers: false },
  };
  backend.setItem(APP_STORAGE_KEY, JSON.stringify(earlier));

  const app = loadAppState();
  assert.equal(app.activeSheetId, 'cs_b');
  assert.equal('openSheets' in app, false);
  assert.deepEqual(registeredSheets().sort((x, y) => x.id.localeCompare(y.id)), earlier.openSheets.slice(0, 2));
  const rewritten = storedJson(backend, APP_STORAGE_KEY);
  assert.equal('openSheets' in rewritten, false);
  assert.equal('activeSheetId' in rewritten, false);
  assert.equal(rewritten.settings.defaultCcProducers, false);
  assert.equal(backend.getItem(ACTIVE_SHEET_KEY), 'cs_b');

  forgetSheet('cs_a');
  loadAppState();
  assert.deepEqual(storedIds(), ['cs_b'], 'a sheet removed after the move stays removed');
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
  assert.deepEqual(registeredSheets(), []);
  assert.equal(app.brandProfile, null);
  assert.equal(app.activeSheetId, 'cs_x');
  assert.equal(app.laterField, 1);

  const warn = t.mock.method(console, 'warn', () => {});
  backend.setItem(APP_STORAGE_KEY, '{ broken');
  backend.removeItem(ACTIVE_SHEET_KEY);
  assert.deepEqual(loadAppState(), initialAppRecord());
  assert.equal(warn.mock.calls[0].arguments[0], 'Failed to load app state');
});
