// Which document file this window edits, under which name, and whether it has
// changed since; plus the recent-files list. Both storage keys are shared by
// every window: the last writer wins.

import { kv } from './kv-store.js';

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

export function loadFileState() {
  try {
    const stored = JSON.parse(kv.getItem(FILE_STATE_KEY));
    if (stored === null || typeof stored !== 'object') return;
    fileState.currentFilePath = typeof stored.currentFilePath === 'string' ? stored.currentFilePath : null;
    fileState.documentName = typeof stored.documentName === 'string' && stored.documentName ? stored.documentName : UNTITLED;
    fileState.isDirty = stored.isDirty === true;
  } catch (err) {
    console.error('loadFileState failed', err);
  }
}

export function saveFileState() {
  const { currentFilePath, documentName, isDirty } = fileState;
  try {
    kv.setItem(FILE_STATE_KEY, JSON.stringify({ currentFilePath, documentName, isDirty }));
  } catch (err) {
    console.error('saveFileState failed', err);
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
