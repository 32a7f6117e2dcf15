// Keys and pastes listened to on the whole window for the map being edited.
// None of them acts while the producer types in a field: the key and the
// paste then belong to the text.
import { lmState, isOpen } from './editor-state.js';
import { lmRenderInProgress } from './canvas-view.js';
import { lmDeleteSelected, lmFinishLine, redoMap, undoMap } from './map-actions.js';
import { rebuild } from './section.js';
import { dataUrlFile, lmIngestImageFile, pastedImageFile } from './image-ingest.js';
import { dayOf, findMapLoc, mapServices } from './services.js';

function _typingIn(doc) {
  const focused = doc.activeElement;
  return Boolean(focused && (focused.matches('input, textarea, select') || focused.isContentEditable));
}

function _openActiveMap(doc) {
  const locId = lmState.activeLocId;
  return locId && isOpen(locId) && !_typingIn(doc) ? locId : null;
}

function _escape(locId) {
  if (lmState.line?.arrow) {
    lmState.line = null;
    rebuild(locId);
  } else if (lmState.line) {
    lmFinishLine(locId);
  } else {
    lmState.zone = null;
    const loc = findMapLoc(locId);
    if (loc) lmRenderInProgress(loc);
  }
}

function _onKeyDown(event) {
  const locId = lmState.activeLocId;
  if (!locId) return;
  if (event.key === 'Escape' && (lmState.line || lmState.zone)) {
    _escape(locId);
    return;
  }
  if (_typingIn(document)) return;
  if ((event.key === 'Backspace' || event.key === 'Delete') && lmState.selectedId) {
    event.preventDefault();
    lmDeleteSelected(locId);
  }
}

// Undo and redo arrive from the menu's keys; text being typed keeps its own.
function _takeHistoryStep(step) {
  const locId = _openActiveMap(document);
  if (!locId) return false;
  if (step === 'undo') undoMap(locId);
  else redoMap(locId);
  return true;
}

async function _systemClipboardImage() {
  try {
    const dataUrl = await mapServices().readClipboardImage();
    return dataUrl ? dataUrlFile(dataUrl, 'clipboard') : null;
  } catch (err) {
    console.warn('read_clipboard_image', err);
    return null;
  }
}

// WebKitGTK gives the paste event no image another program copied; the host
// then reads it from the system clipboard.
async function _onPaste(event) {
  const locId = _openActiveMap(document);
  if (!locId) return;
  event.preventDefault();
  const file = pastedImageFile(event.clipboardData) ?? (await _systemClipboardImage());
  if (file) lmIngestImageFile(file, dayOf(locId), locId);
}

// WebKit offers its paste command outside text fields only when the page
// asks for it by cancelling beforepaste.
function _onBeforePaste(event) {
  if (_openActiveMap(document)) event.preventDefault();
}

export function mountLocationMapKeys(win, takeHistorySteps) {
  takeHistorySteps(_takeHistoryStep);
  win.addEventListener('keydown', _onKeyDown);
  win.addEventListener('paste', _onPaste);
  win.addEventListener('beforepaste', _onBeforePaste);
}
