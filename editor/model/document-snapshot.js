// Opening a document: its record replaces this window's, except for the
// user's own libraries, which stay and take in the document's people and
// places. Redrawing and the file state are the shell's, on documentApplied.

import { state } from './state.js';
import { emit, EDITOR_EVENTS } from './events.js';
import { layOverBlank } from './record.js';
import { save } from './storage.js';
import { migrateEquipmentToItems } from './migrations.js';
import { migrateExistingContactsToDB, migrateExistingLocationsToDB } from '../library/library-merge.js';

export function applyDocumentSnapshot(json, path) {
  let record;
  try {
    record = layOverBlank(JSON.parse(json));
  } catch (error) {
    console.error('Failed to apply document', error);
    emit(EDITOR_EVENTS.documentRejected, { error, path });
    return false;
  }
  record.contactsDB = listOrEmpty(state.data?.contactsDB);
  record.locationsDB = listOrEmpty(state.data?.locationsDB);
  state.data = record;
  migrateExistingContactsToDB();
  migrateExistingLocationsToDB();
  migrateEquipmentToItems();
  save();
  emit(EDITOR_EVENTS.documentApplied, { path });
  return true;
}

function listOrEmpty(value) {
  return Array.isArray(value) ? value : [];
}
