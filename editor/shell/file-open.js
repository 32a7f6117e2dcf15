// File → Open…, Open Recent… and files handed over by the file manager.
import { state } from '../model/state.js';
import { fileState, getRecent, removeRecent } from '../model/file-state.js';
import { kv } from '../model/kv-store.js';
import { previewPagesShown } from '../output/render.js';
import { applyDocumentSnapshot } from '../model/document-snapshot.js';
import { hasHost, invoke, readCallsheet } from './host-bridge.js';
import { simpleConfirm } from './confirm-dialog.js';
import { pickFromRecent } from './recent-picker.js';
import { toast } from './toast.js';

const READY_RETRY_MS = 250;

let importPicker = null;

// Without the host, Open imports through the page's own file picker.
export function mountFileOpen(picker) {
  importPicker = picker;
}

export async function fmOpen() {
  if (!hasHost()) return importPicker.click();
  try {
    const path = await invoke('pick_open_path');
    if (!path || !(await _mayReplaceDocument())) return;
    _applyDocument(await readCallsheet(path), path);
  } catch (err) {
    console.error('Open failed', err);
    toast('Open failed — see console');
  }
}

async function fmOpenPath(path) {
  if (!hasHost() || !path || !(await _mayReplaceDocument())) return;
  let content;
  try {
    content = await readCallsheet(path);
  } catch (err) {
    console.error('Opening a recent or handed-over file failed', err);
    toast('Could not open that file (it may have been moved or deleted).');
    removeRecent(path);
    return;
  }
  _applyDocument(content, path);
}

export async function fmOpenRecent() {
  const recent = getRecent();
  if (recent.length === 0) return toast('No recent files yet');
  const path = await pickFromRecent(recent);
  if (path) await fmOpenPath(path);
}

// A file handed over while the editor is still starting waits for it.
export function openWhenReady(path) {
  if (!path) return;
  if (state.ready) fmOpenPath(path);
  else setTimeout(openWhenReady, READY_RETRY_MS, path);
}

// A rejected document has already said so ("Could not open file — see console").
function _applyDocument(content, path) {
  if (!applyDocumentSnapshot(content, path)) return;
  // The store's copy, with megabytes of images, is sent once the preview
  // shows the document: sent sooner, it holds up the frames that draw it,
  // in the page and in the host.
  kv.holdWritesUntil(previewPagesShown());
  toast(`Opened ${fileState.documentName}`);
}

async function _mayReplaceDocument() {
  if (!fileState.isDirty) return true;
  return simpleConfirm('Open another call sheet?\n\nUnsaved changes in the current one will be lost.', {
    title: 'Open call sheet',
    confirmLabel: 'Open',
    danger: true,
  });
}
