// The sheet registry: an entry for every sheet this installation has
// created, migrated or opened, each under a key of its own. A window writes
// only the entries of its own sheets, so two windows registering sheets at
// the same moment both keep theirs, and removing a sheet removes its key for
// good: no merge of whole lists can bring it back or lose another's entry.
//
// An entry also holds its sheet's file state, so a document path is only
// ever paired with the sheet it was opened or saved as.

import { kv } from './kv-store.js';
import { isRecord } from './record.js';

export const REGISTRY_KEY_PREFIX = 'callsheet_registry_v1_';
export const ACTIVE_SHEET_KEY = 'callsheet_active_sheet_v1';

export function registryKey(sheetId) {
  return REGISTRY_KEY_PREFIX + sheetId;
}

export function registryEntry(sheetId) {
  try {
    const entry = JSON.parse(kv.getItem(registryKey(sheetId)));
    return isRecord(entry) && entry.id === sheetId ? entry : null;
  } catch {
    return null;
  }
}

export function registeredSheets() {
  return kv
    .keys()
    .filter((key) => key.startsWith(REGISTRY_KEY_PREFIX))
    .map((key) => registryEntry(key.slice(REGISTRY_KEY_PREFIX.length)))
    .filter(Boolean);
}

export function registerSheet(sheetId, name) {
  if (!registryEntry(sheetId)) writeEntry({ id: sheetId, name, lastModified: now() });
}

// Every save of a sheet: its name and the time of the change.
export function touchSheet(record) {
  const entry = registryEntry(record.id) ?? { id: record.id, name: record.name || 'Untitled' };
  if (record.name) entry.name = record.name;
  entry.lastModified = now();
  writeEntry(entry);
}

export function forgetSheet(sheetId) {
  kv.removeItem(registryKey(sheetId));
}

export function sheetFileState(sheetId) {
  const file = registryEntry(sheetId)?.file;
  return isRecord(file) ? file : null;
}

export function storeSheetFileState(record, file) {
  const entry = registryEntry(record.id) ?? { id: record.id, name: record.name || 'Untitled', lastModified: now() };
  writeEntry({ ...entry, file });
}

export function storedActiveSheetId() {
  return kv.getItem(ACTIVE_SHEET_KEY);
}

export function storeActiveSheetId(sheetId) {
  if (kv.getItem(ACTIVE_SHEET_KEY) === (sheetId ?? null)) return;
  if (sheetId) kv.setItem(ACTIVE_SHEET_KEY, sheetId);
  else kv.removeItem(ACTIVE_SHEET_KEY);
}

// Earlier versions kept the registry as one list inside the app record.
export function adoptRegistryList(list) {
  for (const entry of list) {
    if (isRecord(entry) && typeof entry.id === 'string' && entry.id && !registryEntry(entry.id)) writeEntry(entry);
  }
}

function writeEntry(entry) {
  kv.setItem(registryKey(entry.id), JSON.stringify(entry));
}

function now() {
  return new Date().toISOString();
}
