// Every change the map editor makes to a map: each is remembered for undo and
// committed (saved, its section redrawn, the sheet recomposed so the
// printed map follows at once). Changes of the editor's own state only
// redraw the map's section.
import { lmNewId } from '../../output/location-map/annotations.js';
import { lmState, isActive, mapHistory } from './editor-state.js';
import { finishedLinePoints } from './geometry.js';
import { findMapLoc, lmFindLoc, mapServices } from './services.js';
import { rebuild } from './section.js';

export const LABEL_EDITOR_DELAY_MS = 60;

const CREATION_LABEL = Object.freeze({ pin: 'New pin', zone: 'New zone', callout: 'Callout', text: 'Text', line: '' });

// `before` is the annotation list as it was when a gesture began, for
// changes made in place while the pointer moved.
export function changeMap(locId, change, before = null) {
  const loc = findMapLoc(locId);
  if (!loc) return;
  mapHistory.record(locId, before ?? loc.map.annotations);
  change(loc);
  commitMap(locId);
}

// The rest of the card shows nothing of the map, so only its section is redrawn.
export function commitMap(locId) {
  mapServices().commit();
  rebuild(locId);
}

export function newAnnotation(type, fields) {
  return { id: lmNewId(), type, color: lmState.color, label: CREATION_LABEL[type], ...fields };
}

// A new annotation becomes the selection and the tool returns to select;
// `openLabel` opens its label editor once the redrawn section is in place.
export function placeAnnotation(locId, anno, openLabel) {
  changeMap(locId, (loc) => {
    loc.map.annotations.push(anno);
    lmState.selectedId = anno.id;
    lmState.tool = 'select';
  });
  if (openLabel) setTimeout(() => openLabel(anno.id), LABEL_EDITOR_DELAY_MS);
}

export function lmSetTool(key) {
  lmState.tool = key;
  lmState.line = null;
  lmState.zone = null;
  rebuild();
}

export function lmSetColor(hex, locId) {
  lmState.color = hex;
  const selected = isActive(locId) && lmState.selectedId;
  const anno = selected && findMapLoc(locId)?.map.annotations.find((a) => a.id === selected);
  if (anno) changeMap(locId, () => { anno.color = hex; });
  else rebuild();
}

function _addLine(locId, points, smooth) {
  lmState.line = null;
  placeAnnotation(locId, newAnnotation('line', { points, smooth, arrow: false }), null);
}

// Ends a line or curve with the points placed so far; an arrow waits for its head.
export function lmFinishLine(locId) {
  const { line } = lmState;
  if (!line) {
    rebuild();
    return;
  }
  if (line.arrow) return;
  const points = finishedLinePoints(line.points);
  if (points) _addLine(locId, points, line.smooth);
  else {
    lmState.line = null;
    rebuild();
  }
}

export function lmCancelLine() {
  lmState.line = null;
  lmState.zone = null;
  rebuild();
}

export function lmDeleteSelected(locId) {
  const id = lmState.selectedId;
  lmState.selectedId = null;
  changeMap(locId, (loc) => {
    loc.map.annotations = loc.map.annotations.filter((a) => a.id !== id);
  });
}

export function relabel(locId, annoId, label) {
  const anno = findMapLoc(locId)?.map.annotations.find((a) => a.id === annoId);
  if (anno) changeMap(locId, () => { anno.label = label; });
  else rebuild();
}

export async function lmClearAnnotations(dayId, locId) {
  if (!(await mapServices().confirm('Remove every annotation on this map?'))) return;
  lmState.selectedId = null;
  if (!lmFindLoc(dayId, locId)) return;
  changeMap(locId, (loc) => { loc.map.annotations = []; });
}

// The image goes with its annotations, so their history goes too.
export async function lmRemoveImage(dayId, locId) {
  if (!(await mapServices().confirm('Remove the map image and all its annotations?'))) return;
  const loc = lmFindLoc(dayId, locId);
  lmState.selectedId = null;
  if (!loc) return;
  Object.assign(loc.map, { imageUrl: null, imageWidth: 0, imageHeight: 0, annotations: [] });
  mapHistory.forget(locId);
  commitMap(locId);
}

function _restore(locId, step) {
  const loc = findMapLoc(locId);
  const annotations = loc && step(locId, loc.map.annotations);
  if (!annotations) return;
  loc.map.annotations = annotations;
  if (!annotations.some((a) => a.id === lmState.selectedId)) lmState.selectedId = null;
  commitMap(locId);
}

export function undoMap(locId) {
  _restore(locId, mapHistory.undo);
}

export function redoMap(locId) {
  _restore(locId, mapHistory.redo);
}
