// File → New: a new call sheet in a window of its own, or in this window
// where no new window can be had.
import { fileState, UNTITLED } from '../model/file-state.js';
import { ID_PREFIX, newId } from '../model/ids.js';
import { save } from '../model/storage.js';
import { registerSheet } from '../model/registry.js';
import { bootRecord } from '../model/boot.js';
import { hasHost, invoke } from './host-bridge.js';
import { simpleConfirm } from './confirm-dialog.js';
import { drawEditor } from './draw-editor.js';
import { setCurrentFile } from './current-file.js';
import { toast } from './toast.js';

export async function fmNew() {
  if (hasHost() && (await _openNewWindow())) return;
  await _newInPlace();
}

async function _openNewWindow() {
  // Stored first, so the new window reads a consistent store.
  save();
  const sheetId = newId(ID_PREFIX.sheet);
  _registerNewSheet(sheetId);
  try {
    await invoke('open_new_window', { sheetId });
  } catch (err) {
    console.warn('open_new_window failed, falling back to in-place new', err);
    return false;
  }
  toast('Opening new call sheet…');
  return true;
}

function _registerNewSheet(sheetId) {
  try {
    registerSheet(sheetId, UNTITLED);
  } catch (err) {
    console.warn('registering the new sheet failed', err);
  }
}

// The new sheet gets an id of its own, so it is stored in its own slot and
// the sheet it replaces stays in the registry instead of being overwritten.
async function _newInPlace() {
  if (fileState.isDirty && !(await _confirmDiscard())) return;
  bootRecord({ sheet: newId(ID_PREFIX.sheet), fresh: '1' });
  drawEditor();
  setCurrentFile(null);
  toast('New call sheet');
}

function _confirmDiscard() {
  return simpleConfirm('Start a new call sheet?\n\nUnsaved changes in the current one will be lost.', {
    title: 'New call sheet',
    confirmLabel: 'New',
    danger: true,
  });
}
