// File → Save, Save As…, Duplicate and Rename…: writing the document to disk.
import { fileState, removeRecent, UNTITLED } from '../model/file-state.js';
import { serialiseDocument } from '../model/record.js';
import { hasHost, invoke } from './host-bridge.js';
import { setCurrentFile } from './current-file.js';
import { markDirty } from './window-title.js';
import { toast } from './toast.js';

export async function fmSave() {
  if (!hasHost()) return toast('Save needs the desktop app');
  if (!fileState.currentFilePath) return fmSaveAs();
  await _reportingFailure('Save', async () => {
    await invoke('write_callsheet', { path: fileState.currentFilePath, content: serialiseDocument() });
    markDirty(false);
    toast(`Saved ${fileState.documentName}`);
  });
}

export async function fmSaveAs() {
  if (!hasHost()) return toast('Save As needs the desktop app');
  await _reportingFailure('Save As', async () => {
    if (await _writeToChosenPath(fileState.documentName || UNTITLED)) toast(`Saved as ${fileState.documentName}`);
  });
}

export async function fmDuplicate() {
  if (!hasHost()) return toast('Duplicate needs the desktop app');
  await _reportingFailure('Duplicate', async () => {
    if (await _writeToChosenPath(`${fileState.documentName || UNTITLED} copy`)) {
      toast(`Duplicated to ${fileState.documentName}`);
    }
  });
}

// The old file stays on disk; only the recent list forgets it.
export async function fmRename() {
  if (!hasHost()) return toast('Rename needs the desktop app');
  const oldPath = fileState.currentFilePath;
  if (!oldPath) return toast('Save the call sheet first');
  await _reportingFailure('Rename', async () => {
    const path = await invoke('pick_save_path', { defaultName: fileState.documentName });
    if (!path || path === oldPath) return;
    await _writeAndAdopt(path);
    removeRecent(oldPath);
    toast(`Renamed to ${fileState.documentName} — old file left on disk`);
  });
}

// Resolves to the chosen path, or null when the panel was cancelled.
async function _writeToChosenPath(defaultName) {
  const path = await invoke('pick_save_path', { defaultName });
  if (path) await _writeAndAdopt(path);
  return path || null;
}

async function _writeAndAdopt(path) {
  await invoke('write_callsheet', { path, content: serialiseDocument() });
  setCurrentFile(path);
}

async function _reportingFailure(operation, work) {
  try {
    await work();
  } catch (err) {
    console.error(`${operation} failed`, err);
    toast(`${operation} failed — see console`);
  }
}
