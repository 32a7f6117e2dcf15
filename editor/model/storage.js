// The call sheet record and the app record in the shared store. Every window
// writes its own sheet slot, its sheet's registry entry and the legacy slot;
// the app record's fields are last-writer-wins.

import { state } from './state.js';
import { kv, later } from './kv-store.js';
import { storedText, parseStored } from './stored-images.js';
import { emit, EDITOR_EVENTS } from './events.js';
import { copyRecordData, isRecord, layOverBlank, fillMissingLists } from './record.js';
import { adoptRegistryList, storeActiveSheetId, storedActiveSheetId, touchSheet } from './registry.js';

// The legacy migration registers the sheet it migrates through this module.
export { registerSheet } from './registry.js';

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
// A saved sheet is registered and becomes the one a relaunch restores.
export function save(record = state.data, app = state.app) {
  let stored = false;
  try {
    const json = later(() => storedText(record));
    if (record.id) {
      kv.setItemLater(sheetSlotKey(record.id), json);
      touchSheet(record);
      if (app) app.activeSheetId = record.id;
      storeActiveSheetId(record.id);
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

// The registry and the active sheet have keys of their own (registry.js):
// the app record, which may carry megabytes of brand images, is written only
// when its own fields change.
export function saveAppState(app = state.app) {
  try {
    const { openSheets, activeSheetId, ...record } = app;
    kv.setItemLater(APP_STORAGE_KEY, later(() => storedText(record)));
    storeActiveSheetId(activeSheetId);
  } catch (err) {
    console.warn('Failed to save app state', err);
  }
}

export function loadAppState() {
  state.app = readAppState();
  return state.app;
}

// A store from an earlier version holds the registry and the active sheet in
// the app record: they move to their own keys once, and the app record is
// rewritten without them, so a sheet removed later cannot come back from it.
function adoptEarlierRegistry(stored, app) {
  if (!('openSheets' in stored) && !('activeSheetId' in stored)) return;
  if (Array.isArray(stored.openSheets)) adoptRegistryList(stored.openSheets);
  saveAppState(app);
}

function readAppState() {
  const initial = { ...initialAppRecord(), activeSheetId: storedActiveSheetId() };
  try {
    const raw = kv.getItem(APP_STORAGE_KEY);
    if (raw === null) return initial;
    const stored = parseStored(raw);
    if (!isRecord(stored)) throw new TypeError('The stored app record is not an object');
    const app = layOverAppRecord(initial, stored);
    adoptEarlierRegistry(stored, app);
    return app;
  } catch (err) {
    console.warn('Failed to load app state', err);
    return { ...initialAppRecord(), activeSheetId: storedActiveSheetId() };
  }
}

function layOverAppRecord(initial, stored) {
  const { openSheets, activeSheetId, ...fields } = stored;
  const settings = recordOrEmpty(stored.settings);
  return {
    ...initial,
    ...fields,
    activeSheetId: initial.activeSheetId ?? (typeof activeSheetId === 'string' ? activeSheetId : null),
    account: { ...initial.account, ...recordOrEmpty(stored.account) },
    settings: {
      ...initial.settings,
      ...settings,
      senderIdentity: { ...initial.settings.senderIdentity, ...recordOrEmpty(settings.senderIdentity) },
    },
    brandProfile: isRecord(stored.brandProfile) ? stored.brandProfile : null,
  };
}

function recordOrEmpty(value) {
  return isRecord(value) ? value : {};
}

export function syncBrandProfileToApp(record = state.data, app = state.app) {
  try {
    if (!isRecord(record?.brand)) return;
    app.brandProfile = copyRecordData(record.brand);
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
    const record = layOverBlank(parseStored(raw));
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
