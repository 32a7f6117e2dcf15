// Keys and pastes listened to on the whole window for the map being edited.
// None of them acts while the producer types in a field: the key and the
// paste then belong to the text.
import { lmState, isOpen } from './editor-state.js';
import { lmRenderInProgress } from './canvas-view.js';
import { lmDeleteSelected, lmFinishLine, redoMap, undoMap } from './map-actions.js';
import { rebuild } from './section.js';
import { lmIngestImageFile, pastedImageFile } from './image-ingest.js';
import { dayOf, findMapLoc } from './services.js';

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

function _historyStep(event) {
  const key = event.key.toLowerCase();
  if (!(event.ctrlKey || event.metaKey) || event.altKey) return null;
  if (key === 'z') return event.shiftKey ? redoMap : undoMap;
  if (key === 'y' && !event.shiftKey) return redoMap;
  return null;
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
    return;
  }
  const step = _historyStep(event);
  if (step && isOpen(locId)) {
    event.preventDefault();
    step(locId);
  }
}

function _onPaste(event) {
  const locId = _openActiveMap(document);
  if (!locId) return;
  const file = pastedImageFile(event.clipboardData);
  if (!file) return;
  event.preventDefault();
  lmIngestImageFile(file, dayOf(locId), locId);
}

// WebKit offers its paste command outside text fields only when the page
// asks for it by cancelling beforepaste.
function _onBeforePaste(event) {
  if (_openActiveMap(document)) event.preventDefault();
}

export function mountLocationMapKeys(win) {
  win.addEventListener('keydown', _onKeyDown);
  win.addEventListener('paste', _onPaste);
  win.addEventListener('beforepaste', _onBeforePaste);
}
