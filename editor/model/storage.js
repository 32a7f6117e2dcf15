// The call sheet record and the app record in the shared store. Every window
// writes its own sheet slot and the legacy slot; the app record's registry is
// merged on write because several windows write it.

import { state } from './state.js';
import { kv, later } from './kv-store.js';
import { emit, EDITOR_EVENTS } from './events.js';
import { isRecord, layOverBlank, fillMissingLists } from './record.js';

export const APP_STORAGE_KEY = 'marlowen_app_v1';
export const LEGACY_SHEET_KEY = 'callsheet_app_v1';
export const SHEET_SLOT_PREFIX = 'cs_';
export const BRAND_NUDGE_DISMISSED_KEY = 'marlowen_brand_nudge_dismissed_v1';
export const RETIRED_DATA_KEYS = Object.freeze(['marlowen_data_v1', 'tessaryn_data_v1']);

export function sheetSlotKey(sheetId) {
  return SHEET_SLOT_PREFIX + sheetId;
}

export function initialAppRecord() {
  return {
    account: { user: null, hasSignedInBefore: false },
    settings: {
      senderIdentity: { fromName: '', fromEmail: '', replyTo: '' },
      defaultCcProducers: true,
    },
    openSheets: [],
    activeSheetId: null,
    brandProfile: null,
  };
}

// The cloud layer installs the brand upload queue; until then a brand copy
// goes nowhere. The installed function decides whether the cloud is
// configured and someone is signed in.
let queueBrandUpload = () => {};

export function setBrandUploadQueue(queue) {
  queueBrandUpload = queue;
}

// `record` and `app` default to this window's; passing others lets a caller
// act for another window's records (tests simulate two windows that way).
// The record is serialised when the store sends it, not on every keystroke.
export function save(record = state.data, app = state.app) {
  let stored = false;
  try {
    const json = later(() => JSON.stringify(record));
    if (record.id) {
      kv.setItemLater(sheetSlotKey(record.id), json);
      touchRegistryEntry(record, app);
    }
    kv.setItemLater(LEGACY_SHEET_KEY, json);
    stored = true;
  } catch (err) {
    console.warn('save failed', err);
  }
  // Emitted even when the store refused the write: the record has still
  // changed since the document was last written to disk.
  emit(EDITOR_EVENTS.saved, { stored });
}

function touchRegistryEntry(record, app) {
  const entry = app?.openSheets?.find((e) => e?.id === record.id);
  if (!entry) return;
  if (record.name) entry.name = record.name;
  entry.lastModified = new Date().toISOString();
  saveAppState(app);
}

export function registerSheet(sheetId, name, app = state.app) {
  if (app.openSheets.some((e) => e?.id === sheetId)) return;
  app.openSheets.push({ id: sheetId, name, lastModified: new Date().toISOString() });
}

export function saveAppState(app = state.app) {
  writeAppState(app, null);
}

// Drops a sheet from the registry for good: from this window's list and from
// the stored one, which the merge would otherwise bring back.
export function forgetSheet(sheetId, app = state.app) {
  app.openSheets = app.openSheets.filter((e) => e?.id !== sheetId);
  writeAppState(app, sheetId);
}

// The registry this window wrote last, and the value it wrote: while the
// store still holds that value, the stored registry is known without making
// and parsing the app record again (which a brand logo makes megabytes long).
let lastWrite = null;

function writeAppState(app, forgottenId) {
  try {
    const merged = mergeRegistry(app.openSheets, readStoredRegistry(), forgottenId);
    const record = { ...app, openSheets: merged };
    const value = later(() => JSON.stringify(record));
    kv.setItemLater(APP_STORAGE_KEY, value);
    lastWrite = { value, registry: [...merged] };
    app.openSheets = merged;
  } catch (err) {
    console.warn('Failed to save app state', err);
  }
}

function readStoredRegistry() {
  if (lastWrite && kv.holds(APP_STORAGE_KEY, lastWrite.value)) return lastWrite.registry;
  try {
    const stored = JSON.parse(kv.getItem(APP_STORAGE_KEY));
    return Array.isArray(stored?.openSheets) ? stored.openSheets : [];
  } catch {
    return [];
  }
}

// This window's entries win; stored entries it lacks follow in stored order.
function mergeRegistry(own, stored, forgottenId) {
  const merged = Array.isArray(own) ? [...own] : [];
  const ids = new Set(merged.map((e) => e?.id));
  for (const entry of stored) {
    if (!isRecord(entry) || ids.has(entry.id) || entry.id === forgottenId) continue;
    ids.add(entry.id);
    merged.push(entry);
  }
  return merged;
}

export function loadAppState() {
  state.app = readAppState();
  return state.app;
}

function readAppState() {
  const initial = initialAppRecord();
  try {
    const raw = kv.getItem(APP_STORAGE_KEY);
    if (raw === null) return initial;
    const stored = JSON.parse(raw);
    if (!isRecord(stored)) throw new TypeError('The stored app record is not an object');
    return layOverAppRecord(initial, stored);
  } catch (err) {
    console.warn('Failed to load app state', err);
    return initialAppRecord();
  }
}

function layOverAppRecord(initial, stored) {
  const settings = recordOrEmpty(stored.settings);
  return {
    ...initial,
    ...stored,
    account: { ...initial.account, ...recordOrEmpty(stored.account) },
    settings: {
      ...initial.settings,
      ...settings,
      senderIdentity: { ...initial.settings.senderIdentity, ...recordOrEmpty(settings.senderIdentity) },
    },
    openSheets: Array.isArray(stored.openSheets) ? stored.openSheets : [],
    brandProfile: isRecord(stored.brandProfile) ? stored.brandProfile : null,
  };
}

function recordOrEmpty(value) {
  return isRecord(value) ? value : {};
}

export function syncBrandProfileToApp(record = state.data, app = state.app) {
  try {
    if (!isRecord(record?.brand)) return;
    app.brandProfile = structuredClone(record.brand);
    saveAppState(app);
    queueBrandUpload(app.brandProfile);
  } catch (err) {
    console.warn('syncBrandProfileToApp failed', err);
  }
}

export function loadActiveSheet() {
  const sheetId = state.app?.activeSheetId;
  if (!sheetId) return false;
  try {
    const raw = kv.getItem(sheetSlotKey(sheetId));
    if (raw === null) return false;
    const record = layOverBlank(JSON.parse(raw));
    fillMissingLists(record);
    if (!Array.isArray(record.attachments)) record.attachments = [];
    if (!record.id) record.id = sheetId;
    if (!record.name) record.name = 'Untitled';
    state.data = record;
    return true;
  } catch (err) {
    console.warn('loadActiveSheet failed', err);
    return false;
  }
}
