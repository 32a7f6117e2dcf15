// The floating toolbar beside the selected annotation and the label field,
// both placed in the canvas box's scrolled content so they stay beside the
// annotation at every zoom.
import { lmState, isActive } from './editor-state.js';
import { annotationElement, canvasView } from './canvas-view.js';
import { labelEditorPlace, selectionToolbarPlace } from './geometry.js';
import { lmDeleteSelected, relabel } from './map-actions.js';
import { findMapLoc } from './services.js';
import { DELETE_ICON, EDIT_ICON } from './icons.js';

function _scroll(wrap) {
  return { left: wrap.scrollLeft, top: wrap.scrollTop };
}

function _button(action, title, iconMarkup, text) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = `lm-sel-btn lm-sel-${action}`;
  button.title = title;
  button.innerHTML = `${iconMarkup}<span>${text}</span>`;
  return button;
}

function _fillToolbar(toolbar, locId) {
  if (toolbar.dataset.filled) return;
  toolbar.dataset.filled = '1';
  const edit = _button('edit', 'Edit label', EDIT_ICON, 'Edit');
  const remove = _button('delete', 'Delete (or press ⌫)', DELETE_ICON, 'Delete');
  const separator = document.createElement('span');
  separator.className = 'lm-sel-sep';
  toolbar.append(edit, separator, remove);
  // Pressing a button must not start a pan on the canvas underneath.
  toolbar.addEventListener('pointerdown', (event) => event.stopPropagation());
  edit.addEventListener('click', () => lmEditSelected(locId));
  remove.addEventListener('click', () => lmDeleteSelected(locId));
}

function _hide(toolbar) {
  toolbar.hidden = true;
  toolbar.replaceChildren();
  delete toolbar.dataset.filled;
}

export function lmRefreshSelectionToolbar(locId) {
  const view = canvasView(locId);
  if (!view) return;
  const element = isActive(locId) ? annotationElement(locId, lmState.selectedId) : null;
  if (!element) {
    _hide(view.selectionToolbar);
    return;
  }
  _fillToolbar(view.selectionToolbar, locId);
  const place = selectionToolbarPlace(element.getBoundingClientRect(), view.wrap.getBoundingClientRect(), _scroll(view.wrap));
  Object.assign(view.selectionToolbar.style, { left: `${place.left}px`, top: `${place.top}px` });
  view.selectionToolbar.hidden = false;
}

const placingNextFrame = new Set();

// A drag step places the toolbar once per frame, when the frame lays out
// anyway, rather than making each pointer move lay out the page.
export function lmRefreshSelectionToolbarNextFrame(locId) {
  if (placingNextFrame.has(locId)) return;
  placingNextFrame.add(locId);
  requestAnimationFrame(() => {
    placingNextFrame.delete(locId);
    lmRefreshSelectionToolbar(locId);
  });
}

export function lmEditSelected(locId) {
  if (lmState.selectedId) lmEditLabel(locId, lmState.selectedId);
}

// Enter or leaving the field commits once; Escape leaves the label as it was.
export function lmEditLabel(locId, annoId) {
  const view = canvasView(locId);
  const anno = findMapLoc(locId)?.map.annotations.find((a) => a.id === annoId);
  const element = annotationElement(locId, annoId);
  if (!view || !anno || !element) return;
  view.wrap.querySelector('.lm-label-input')?.remove();
  const input = document.createElement('input');
  input.type = 'text';
  input.className = 'lm-label-input';
  input.placeholder = 'Label';
  input.value = String(anno.label ?? '');
  const rect = element.getBoundingClientRect();
  const place = labelEditorPlace(rect, view.wrap.getBoundingClientRect(), _scroll(view.wrap));
  Object.assign(input.style, { left: `${place.left}px`, top: `${place.top}px`, width: `${place.width}px` });
  let done = false;
  const finish = (commit) => {
    if (done) return;
    done = true;
    input.remove();
    if (commit) relabel(locId, annoId, input.value);
  };
  input.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') finish(true);
    else if (event.key === 'Escape') finish(false);
    else return;
    event.preventDefault();
    event.stopPropagation();
  });
  input.addEventListener('blur', () => finish(true));
  input.addEventListener('pointerdown', (event) => event.stopPropagation());
  view.wrap.append(input);
  input.focus();
  input.select();
}
