// The window title and the document-title chip: the document's label, marked
// while the document has unsaved changes. Inside the desktop host the native
// window follows the page title.
import { state } from '../model/state.js';
import { fileState, saveFileState } from '../model/file-state.js';

const EDITED_SUFFIX = ' — Edited';
const UNTITLED = 'Untitled';

let chip = null;

export function mountWindowTitle({ name, edited }) {
  chip = { name, edited };
}

export function documentLabel() {
  if (fileState.documentName && fileState.documentName !== UNTITLED) return fileState.documentName;
  return state.data?.name || UNTITLED;
}

export function markDirty(yes) {
  if (fileState.isDirty === yes) return;
  fileState.isDirty = yes;
  saveFileState();
  updateWindowTitle();
}

export function updateWindowTitle() {
  const label = documentLabel();
  document.title = fileState.isDirty ? label + EDITED_SUFFIX : label;
  chip.name.textContent = label;
  chip.edited.classList.toggle('show', fileState.isDirty);
}
