// Opening a document: its record replaces this window's, except for the
// user's own libraries, which stay and take in the document's people and places. Redrawing and the file state are the shell's, on documentApplied.
//
// All or nothing: the document is parsed, checked and migrated before
// anything changes; if drawing it then fails, the window's record and file
// state go back to what they were.

import { state } from './state.js';
import { emit, EDITOR_EVENTS } from './events.js';
import { layOverBlank } from './record.js';
import { save } from './storage.js';
import { fileState, saveFileState } from './file-state.js';
import { checkDocumentShape } from './document-shape.js';
import { migrateRecord } from './migrations.js';
import { mergeSheetIntoLibraries } from './library/merge.js';

const PROBLEMS_SHOWN = 5;

export class DocumentShapeError extends Error {
  constructor(problems) {
    const shown = problems.slice(0, PROBLEMS_SHOWN).join('; ');
    const more = problems.length > PROBLEMS_SHOWN ? ` (and ${problems.length - PROBLEMS_SHOWN} more)` : '';
    super(`The document has fields of the wrong kind: ${shown}${more}`);
    this.name = 'DocumentShapeError';
    this.problems = problems;
  }
}

// The record a document's text becomes, ready to be swapped in; throws when
// the text is not a document the editor can show.
export function prepareDocument(json) {
  const { document, problems } = checkDocumentShape(JSON.parse(json));
  if (problems.length > 0) throw new DocumentShapeError(problems);
  return migrateRecord(layOverBlank(document));
}

export function applyDocumentSnapshot(json, path) {
  let record;
  try {
    record = prepareDocument(json);
  } catch (error) {
    return refuse(error, path, false);
  }
  const before = { data: state.data, file: { ...fileState } };
  // Copies, so that a refused document leaves nothing in the libraries it kept.
  record.contactsDB = [...listOrEmpty(before.data?.contactsDB)];
  record.locationsDB = [...listOrEmpty(before.data?.locationsDB)];
  mergeSheetIntoLibraries(record);
  state.data = record;
  try {
    save();
    emit(EDITOR_EVENTS.documentApplied, { path });
    return true;
  } catch (error) {
    restore(before);
    return refuse(error, path, true);
  }
}

function restore({ data, file }) {
  state.data = data;
  if (data) save();
  Object.assign(fileState, file);
  saveFileState();
}

// drawn: the window had begun drawing the refused document and must draw its
// own record again.
function refuse(error, path, drawn) {
  console.error('Failed to apply document', error);
  emit(EDITOR_EVENTS.documentRejected, { error, path, drawn });
  return false;
}

function listOrEmpty(value) {
  return Array.isArray(value) ? value : [];
}
