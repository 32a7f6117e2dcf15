// The map section at the bottom of a location card: a collapsible box whose
// body is the dropzone until the location has an image, then the editor with
// its toolbar, canvas and help line.
import { ensureLocationMap } from '../../model/record.js';
import { LM_PALETTE } from '../../output/location-map/annotations.js';
import { lmState, SUNSET, isActive, isOpen, makeActive } from './editor-state.js';
import { mapStatus } from './geometry.js';
import { canvasView, lmCanvasFor } from './canvas-view.js';
import { wireCanvas } from './pointer.js';
import { wireDropzone } from './image-ingest.js';
import { lmCancelLine, lmClearAnnotations, lmFinishLine, lmRemoveImage, lmSetColor, lmSetTool } from './map-actions.js';
import { lmRefreshSelectionToolbar } from './selection.js';
import { TOOL_ICONS } from './icons.js';
import { dayOf, findMapLoc, rememberDay } from './services.js';

const ZONE_TOOLTIP = 'Zone — drag out a box; drag its corner handles to resize and the handle above it to rotate';
export const TOOLS = Object.freeze([
  ['select', 'Select / move'],
  ['pin', 'Drop a pin'],
  ['zone', ZONE_TOOLTIP],
  ['callout', 'Callout — click to drop, click again to edit'],
  ['text', 'Text label — click to drop, click again to edit'],
  ['line', 'Straight line — click points, Esc or double-click to finish'],
  ['curve', 'Curvy line — click points, Esc or double-click to finish'],
  ['arrow', 'Arrow — click tail, click head'],
]);

const HELP =
  'Pin, callout and text: click to place (callout and text open their label); zone: drag out its box. ' +
  'Line and curve: click each point, finish with Esc or a double-click. Arrow: click the tail, then the head. ' +
  'Select: click to select, drag to move, Backspace to delete; a selected zone resizes by its corner handles and turns by the handle above it. ' +
  'Ctrl with scrolling zooms.';

const HINT = 'A Google Maps screenshot, drone shot, or any image works. Paste with Ctrl+V when this section is open.';

// The slot each location's section was last drawn into, for rebuilding it in place.
const slots = new Map();

function _el(tag, className, text) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
}

function _button(className, text, title, onClick) {
  const button = _el('button', className, text);
  button.type = 'button';
  if (title) button.title = title;
  button.addEventListener('click', onClick);
  return button;
}

export function toggleLocationMap(locId) {
  const open = !isOpen(locId);
  lmState.openByLoc.set(locId, open);
  if (open) makeActive(locId);
  rebuild(locId);
}

function _head(loc) {
  const head = _el('div', 'loc-map-head');
  head.append(_el('span', 'loc-map-chevron', '▸'), _el('span', 'loc-map-title', 'Location map'), _el('span', 'loc-map-status', mapStatus(loc.map)));
  head.addEventListener('click', () => toggleLocationMap(loc.id));
  return head;
}

export function renderLocationMapDropzone(dayId, loc) {
  const dropzone = _el('div', 'lm-dropzone');
  const text = _el('div', 'lm-dropzone-text');
  text.append('Drop an image, paste from clipboard, or ', _el('u', '', 'click to upload'));
  dropzone.append(_el('div', 'lm-dropzone-icon', '⤓'), text, _el('div', 'lm-dropzone-hint', HINT));
  const picker = _el('input');
  picker.type = 'file';
  picker.accept = 'image/*';
  picker.hidden = true;
  picker.className = 'lm-file-input';
  wireDropzone(dropzone, picker, dayId, loc.id);
  const holder = _el('div', 'lm-dropzone-holder');
  holder.append(dropzone, picker);
  return holder;
}

export function lmToolButton(key, title, activeTool) {
  const button = _button(`lm-tool${key === activeTool ? ' active' : ''}`, undefined, title, () => lmSetTool(key));
  button.dataset.tool = key;
  button.innerHTML = TOOL_ICONS[key];
  return button;
}

function _swatches(locId, activeColor) {
  return LM_PALETTE.map(({ name, color }) => {
    const current = color.toUpperCase() === String(activeColor).toUpperCase();
    const swatch = _button(`lm-swatch${current ? ' active' : ''}${name === 'Cream' ? ' cream' : ''}`, undefined, name, () => lmSetColor(color, locId));
    swatch.dataset.color = color;
    swatch.style.background = color;
    return swatch;
  });
}

function _drawingButtons(locId) {
  const { line } = lmState;
  if (!isActive(locId) || !line) return [];
  if (line.arrow) {
    return [_button('lm-cancel-line', 'Cancel', 'Cancel — click the head point to commit, or press Esc to cancel', () => lmCancelLine(locId))];
  }
  return [_button('lm-finish-line', '✓ Finish line', 'Stop drawing (or press Esc or double-click)', () => lmFinishLine(locId))];
}

function _toolbar(dayId, locId) {
  const active = isActive(locId);
  const tool = active ? lmState.tool : 'select';
  const color = active ? lmState.color : SUNSET;
  const toolbar = _el('div', 'lm-toolbar');
  toolbar.append(
    ...TOOLS.map(([key, title]) => lmToolButton(key, title, tool)),
    _el('span', 'lm-toolbar-sep'),
    ..._swatches(locId, color),
    _el('span', 'lm-toolbar-spacer'),
    ..._drawingButtons(locId),
    _button('lm-danger', 'Clear all', undefined, () => lmClearAnnotations(dayId, locId)),
    _button('lm-danger', 'Remove image', undefined, () => lmRemoveImage(dayId, locId)),
  );
  return toolbar;
}

export function renderLocationMapEditor(dayId, loc) {
  const view = lmCanvasFor(loc, wireCanvas);
  return [_toolbar(dayId, loc.id), view.wrap, _el('div', 'lm-help', HELP)];
}

function _body(dayId, loc) {
  return loc.map.imageUrl ? renderLocationMapEditor(dayId, loc) : [renderLocationMapDropzone(dayId, loc)];
}

// Restores the canvas's scroll offsets and the selection toolbar once the
// rebuilt section is laid out.
function _afterLayout(locId) {
  requestAnimationFrame(() => {
    const view = canvasView(locId);
    const scroll = lmState.scrollByLoc.get(locId);
    if (view && scroll && view.wrap.isConnected) {
      view.wrap.scrollLeft = scroll.left;
      view.wrap.scrollTop = scroll.top;
    }
    lmRefreshSelectionToolbar(locId);
  });
}

// Draws the section of `loc` into the card's slot. A canvas already in the
// slot stays where it is, so a gesture holding the pointer is not disturbed.
export function renderLocationMapSection(slot, { dayId, loc }) {
  ensureLocationMap(loc);
  rememberDay(loc.id, dayId);
  slots.set(loc.id, slot);
  const { map } = loc;
  const open = isOpen(loc.id);
  const section = slot.querySelector(':scope > .loc-map-section') ?? _el('div', 'loc-map-section');
  section.classList.toggle('open', open);
  section.classList.toggle('has-image', Boolean(map.imageUrl));
  const bodyBox = section.querySelector(':scope > .loc-map-body') ?? _el('div', 'loc-map-body');
  bodyBox.hidden = !open;
  _replaceAround(bodyBox, open ? _body(dayId, loc) : []);
  if (!section.isConnected || section.parentNode !== slot) slot.replaceChildren(section);
  const head = _head(loc);
  const oldHead = section.querySelector(':scope > .loc-map-head');
  if (oldHead) oldHead.replaceWith(head);
  else section.prepend(head);
  if (bodyBox.parentNode !== section) section.append(bodyBox);
  if (open && map.imageUrl) _afterLayout(loc.id);
}

// Puts `children` into `box`, leaving in place the one already there (the canvas).
function _replaceAround(box, children) {
  const keep = children.find((child) => child.parentNode === box);
  for (const child of [...box.children]) if (child !== keep) child.remove();
  if (!keep) {
    box.append(...children);
    return;
  }
  const at = children.indexOf(keep);
  keep.before(...children.slice(0, at));
  keep.after(...children.slice(at + 1));
}

// Redraws one map's section where it is, without touching the rest of the card.
export function rebuild(locId = lmState.activeLocId) {
  const slot = slots.get(locId);
  const loc = slot?.isConnected ? findMapLoc(locId) : null;
  if (loc) renderLocationMapSection(slot, { dayId: dayOf(locId), loc });
}
