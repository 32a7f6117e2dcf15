// The document file this window now edits, after an open or a save under a
// new name: it names the document, heads the recent list and is unedited.
import { basename, fileState, pushRecent, saveFileState, UNTITLED } from '../model/file-state.js';
import { updateWindowTitle } from './window-title.js';

export function setCurrentFile(path) {
  fileState.currentFilePath = path || null;
  fileState.documentName = path ? basename(path) : UNTITLED;
  if (path) pushRecent(path);
  fileState.isDirty = false;
  saveFileState();
  updateWindowTitle();
}
