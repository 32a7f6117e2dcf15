// The document file this window now edits, after an open or a save under a
// new name: it names the document, heads the recent list and is unedited.
import { state } from '../model/state.js';
import { ID_PREFIX, newId } from '../model/ids.js';
import { save } from '../model/storage.js';
import { basename, fileState, pushRecent, saveFileState, takeEarlierFileState, UNTITLED } from '../model/file-state.js';
import { hasHost, readCallsheet } from './host-bridge.js';
import { updateWindowTitle } from './window-title.js';

export function setCurrentFile(path) {
  // The path is kept with the sheet, so a document without an id becomes
  // a sheet of its own.
  if (path && !state.data.id) {
    state.data.id = newId(ID_PREFIX.sheet);
    save();
  }
  fileState.currentFilePath = path || null;
  fileState.documentName = path ? basename(path) : UNTITLED;
  if (path) pushRecent(path);
  fileState.isDirty = false;
  saveFileState();
  updateWindowTitle();
}

// Earlier versions stored one file state for all windows, so its path may
// name a document of another sheet. It is taken over only when the document
// at that path is the sheet this window shows; otherwise it is dropped.
export async function adoptEarlierFileState() {
  const earlier = takeEarlierFileState();
  if (!earlier || !hasHost()) return;
  const sheetId = state.data?.id;
  let documentId = null;
  try {
    documentId = JSON.parse(await readCallsheet(earlier.currentFilePath))?.id ?? null;
  } catch (err) {
    console.info('[boot] the earlier document path could not be checked; it is not restored', err);
    return;
  }
  // The window may have opened another document meanwhile.
  if (!sheetId || documentId !== sheetId || state.data.id !== sheetId || fileState.currentFilePath) {
    console.info(`[boot] ${earlier.currentFilePath} is not the sheet this window shows; its path is not restored`);
    return;
  }
  fileState.currentFilePath = earlier.currentFilePath;
  fileState.documentName = earlier.documentName;
  fileState.isDirty = fileState.isDirty || earlier.isDirty;
  saveFileState();
  updateWindowTitle();
}
