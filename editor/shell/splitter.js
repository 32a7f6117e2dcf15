// The draggable split between the editor and the live preview.
import { state } from '../model/state.js';
import { save } from '../model/storage.js';
import { clampEditorWidth, storedEditorWidth } from './split-width.js';

const WIDTH_PROPERTY = '--editor-width';
const RESIZING_CLASS = 'col-resizing';

let nodes = null;

export function initSplitter({ layout, editor, handle }) {
  nodes = { layout, editor };
  handle.addEventListener('pointerdown', startDrag);
  handle.addEventListener('dblclick', resetSplit);
  window.addEventListener('resize', applySplitPos);
}

export function applySplitPos() {
  const width = storedEditorWidth(state.data.splitPos, window.innerWidth);
  if (width === null) nodes.layout.style.removeProperty(WIDTH_PROPERTY);
  else setEditorWidth(width);
}

function setEditorWidth(px) {
  nodes.layout.style.setProperty(WIDTH_PROPERTY, `${px}px`);
}

function startDrag(event) {
  if (event.pointerType === 'mouse' && event.button !== 0) return;
  event.preventDefault();
  const handle = event.currentTarget;
  const startX = event.clientX;
  const startWidth = nodes.editor.getBoundingClientRect().width;
  handle.setPointerCapture(event.pointerId);
  document.body.classList.add(RESIZING_CLASS);

  function onMove(moveEvent) {
    setEditorWidth(clampEditorWidth(startWidth + moveEvent.clientX - startX, window.innerWidth));
  }
  function onEnd() {
    handle.removeEventListener('pointermove', onMove);
    handle.removeEventListener('pointerup', onEnd);
    handle.removeEventListener('pointercancel', onEnd);
    document.body.classList.remove(RESIZING_CLASS);
    state.data.splitPos = Math.round(nodes.editor.getBoundingClientRect().width);
    save();
  }
  handle.addEventListener('pointermove', onMove);
  handle.addEventListener('pointerup', onEnd);
  handle.addEventListener('pointercancel', onEnd);
}

function resetSplit() {
  nodes.layout.style.removeProperty(WIDTH_PROPERTY);
  state.data.splitPos = null;
  save();
}
