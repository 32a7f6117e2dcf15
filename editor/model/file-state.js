// Which document file this window edits, under which name, and whether it has
// changed since; plus the recent-files list. The file state is kept with the
// sheet it belongs to (in its registry entry); the recent list is shared by
// every window, the last writer wins.

import { state } from './state.js';
import { kv } from './kv-store.js';
import { isRecord } from './record.js';
import { sheetFileState, storeSheetFileState } from './registry.js';

// Where earlier versions kept the file state of whichever window stored it last.
export const FILE_STATE_KEY = 'callsheet_file_state_v1';
export const RECENT_KEY = 'callsheet_recent_v1';
export const MAX_RECENT = 10;
export const UNTITLED = 'Untitled';

export const fileState = {
  currentFilePath: null,
  documentName: UNTITLED,
  isDirty: false,
};

export function resetFileStateInMemory() {
  fileState.currentFilePath = null;
  fileState.documentName = UNTITLED;
  fileState.isDirty = false;
}

// The file state of the sheet this window now edits; a sheet with none of
// its own starts without a file.
export function loadFileState(sheetId) {
  const stored = sheetId ? sheetFileState(sheetId) : null;
  resetFileStateInMemory();
  if (!stored) return;
  fileState.currentFilePath = typeof stored.currentFilePath === 'string' && stored.currentFilePath ? stored.currentFilePath : null;
  fileState.documentName = typeof stored.documentName === 'string' && stored.documentName ? stored.documentName : UNTITLED;
  fileState.isDirty = stored.isDirty === true;
}

// Stored with the sheet the window edits; a record without an id keeps its
// file state in memory only.
export function saveFileState() {
  if (!state.data?.id) return;
  const { currentFilePath, documentName, isDirty } = fileState;
  try {
    storeSheetFileState(state.data, { currentFilePath, documentName, isDirty });
  } catch (err) {
    console.error('saveFileState failed', err);
  }
}

// Earlier versions kept one file state for every window under one key. It is
// handed out once and removed: whoever takes it must tell whether its path
// belongs to the sheet at hand.
export function takeEarlierFileState() {
  const raw = kv.getItem(FILE_STATE_KEY);
  if (raw === null) return null;
  kv.removeItem(FILE_STATE_KEY);
  try {
    const stored = JSON.parse(raw);
    if (!isRecord(stored) || typeof stored.currentFilePath !== 'string' || !stored.currentFilePath) return null;
    return {
      currentFilePath: stored.currentFilePath,
      documentName: typeof stored.documentName === 'string' && stored.documentName ? stored.documentName : UNTITLED,
      isDirty: stored.isDirty === true,
    };
  } catch {
    return null;
  }
}

export function getRecent() {
  try {
    const stored = JSON.parse(kv.getItem(RECENT_KEY));
    return Array.isArray(stored) ? stored.filter((p) => typeof p === 'string' && p !== '') : [];
  } catch {
    return [];
  }
}

function storeRecent(paths) {
  try {
    kv.setItem(RECENT_KEY, JSON.stringify(paths));
  } catch (err) {
    console.error('storing the recent list failed', err);
  }
  return paths;
}

export function pushRecent(path) {
  return storeRecent([path, ...getRecent().filter((p) => p !== path)].slice(0, MAX_RECENT));
}

export function removeRecent(path) {
  return storeRecent(getRecent().filter((p) => p !== path));
}

export function clearRecent() {
  return storeRecent([]);
}

const DOCUMENT_EXTENSION = /\.(tessaryn|marlowen)$/i;

export function basename(p) {
  if (!p) return '';
  const tail = p.slice(p.lastIndexOf('/') + 1) || p;
  return tail.replace(DOCUMENT_EXTENSION, '');
}

export function dirnameOf(p) {
  const slash = (p ?? '').lastIndexOf('/');
  return slash <= 0 ? '' : p.slice(0, slash);
}
