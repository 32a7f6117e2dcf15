// Pointer, wheel and scroll input on a map's canvas. A drag step redraws only
// the annotation it moves; the record is saved and the section redrawn once,
// when the gesture ends.
import { lmState, makeActive, zoomOf } from './editor-state.js';
import {
  anchoredScroll, angleFrom, keepsDrawnZone, movedFields, panHasMoved, pastClickSlop, resizedZone, rotatedZone,
  screenToImage, spannedRect, zoneCentre, zoomAfterWheel,
} from './geometry.js';
import { lmRenderInProgress, lmUpdateAnnotationDom } from './canvas-view.js';
import { changeMap, lmFinishLine, newAnnotation, placeAnnotation } from './map-actions.js';
import { rebuild } from './section.js';
import { lmEditLabel, lmRefreshSelectionToolbar, lmRefreshSelectionToolbarNextFrame } from './selection.js';
import { findMapLoc } from './services.js';

const LABELLED_ON_CLICK = new Set(['text', 'callout']);

// Reading the screen matrix lays the page out, so it is read once and kept
// until anything scrolls, zooms or redraws the section.
function _pointerPoint(view, e) {
  view.screenMatrix ??= view.svg.getScreenCTM();
  return screenToImage(view.screenMatrix, e.clientX, e.clientY);
}

function _forgetScreenMatrix(view) {
  view.screenMatrix = null;
}

export function wireCanvas(view) {
  const { locId, wrap, svg } = view;
  svg.addEventListener('pointerdown', (e) => lmCanvasPointerDown(e, view));
  svg.addEventListener('pointermove', (e) => lmCanvasPointerMove(e, view));
  svg.addEventListener('pointerup', (e) => lmCanvasPointerUp(e, view));
  svg.addEventListener('pointercancel', (e) => lmCanvasPointerUp(e, view));
  svg.addEventListener('dblclick', (e) => lmCanvasDblClick(e, view));
  wrap.addEventListener('wheel', (e) => lmCanvasWheel(e, view), { passive: false });
  wrap.addEventListener('scroll', () => lmTrackScroll(view));
  window.addEventListener('scroll', () => _forgetScreenMatrix(view), { capture: true, passive: true });
  window.addEventListener('resize', () => _forgetScreenMatrix(view));
  svg.addEventListener('pointerover', (e) => svg.classList.toggle('over-anno', Boolean(_annotationGroup(e.target))));
  svg.dataset.locId = locId;
}

export function lmTrackScroll({ locId, wrap }) {
  lmState.scrollByLoc.set(locId, { left: wrap.scrollLeft, top: wrap.scrollTop });
}

// Zooms only with Ctrl (or a pinch, which arrives that way), keeping the image point under the pointer.
export function lmCanvasWheel(e, view) {
  const { locId, wrap, svg } = view;
  if (!e.ctrlKey && !e.metaKey) return;
  e.preventDefault();
  _forgetScreenMatrix(view);
  const zoom = zoomOf(locId);
  const next = zoomAfterWheel(zoom, e.deltaY);
  if (next === null) return;
  const box = wrap.getBoundingClientRect();
  const pointer = { x: e.clientX - box.left, y: e.clientY - box.top };
  const scroll = anchoredScroll({ pointer, scroll: { left: wrap.scrollLeft, top: wrap.scrollTop }, zoom, next });
  lmState.zoomByLoc.set(locId, next);
  svg.style.width = `${next * 100}%`;
  wrap.scrollLeft = scroll.left;
  wrap.scrollTop = scroll.top;
  if (lmState.activeLocId === locId) lmRefreshSelectionToolbar(locId);
}

function _annotationGroup(target) {
  return target?.closest?.('.lm-anno') ?? null;
}

function _annotation(loc, group) {
  return group ? loc.map.annotations.find((a) => a.id === group.dataset.id) ?? null : null;
}

function _capture(e) {
  e.currentTarget.setPointerCapture?.(e.pointerId);
}

function _zoneHandle(target) {
  const handle = target?.closest?.('[data-handle], .lm-handle-grab, .lm-rotate-handle');
  const group = handle && _annotationGroup(handle);
  return group?.dataset.type === 'zone' ? { handle, group } : null;
}

function _startZoneGesture(loc, onHandle, p) {
  const zone = _annotation(loc, onHandle.group);
  if (!zone) return;
  lmState.selectedId = zone.id;
  const name = onHandle.handle.dataset.handle || 'rotate';
  const start = { x: zone.x, y: zone.y, w: zone.w, h: zone.h, rotation: zone.rotation || 0 };
  const before = structuredClone(loc.map.annotations);
  if (name === 'rotate') {
    const centre = zoneCentre(zone);
    lmState.drag = { kind: 'rotate', id: zone.id, before, centre, startAngle: angleFrom(centre, p), startRotation: start.rotation };
  } else {
    lmState.drag = { kind: 'resize', id: zone.id, before, corner: name, p, start };
  }
  lmUpdateAnnotationDom(loc.id, zone, loc);
}

function _placeOnClick(loc, p) {
  const { tool } = lmState;
  const fields = tool === 'callout' ? { x: p.x, y: p.y, pointX: null, pointY: null } : { x: p.x, y: p.y };
  placeAnnotation(loc.id, newAnnotation(tool, fields), (annoId) => lmEditLabel(loc.id, annoId));
}

function _lineClick(loc, p) {
  const point = [p.x, p.y];
  const { line, tool } = lmState;
  if (!line) {
    lmState.line = { tool, points: [point, [...point]], smooth: tool === 'curve', arrow: tool === 'arrow' };
    rebuild();
    lmRenderInProgress(loc);
    return;
  }
  if (line.arrow) {
    lmState.line = null;
    placeAnnotation(loc.id, newAnnotation('line', { points: [line.points[0], point], smooth: false, arrow: true }), null);
    return;
  }
  line.points[line.points.length - 1] = point;
  line.points.push([...point]);
  lmRenderInProgress(loc);
}

export function lmCanvasPointerDown(e, view) {
  if (e.button !== 0) return;
  const { locId, wrap, svg } = view;
  const loc = findMapLoc(locId);
  if (!loc) return;
  if (lmState.activeLocId !== locId) makeActive(locId);
  _forgetScreenMatrix(view);
  const p = _pointerPoint(view, e);
  const onHandle = _zoneHandle(e.target);
  const group = _annotationGroup(e.target);
  const { tool } = lmState;
  if (onHandle) {
    _startZoneGesture(loc, onHandle, p);
    _capture(e);
  } else if (tool === 'select' && group) {
    const anno = _annotation(loc, group);
    if (!anno) return;
    lmState.selectedId = anno.id;
    lmState.color = anno.color;
    lmState.drag = { kind: 'click', id: anno.id, p, start: structuredClone(anno), before: structuredClone(loc.map.annotations) };
    _capture(e);
    rebuild();
  } else if (tool === 'select') {
    lmState.pan = { x: e.clientX, y: e.clientY, left: wrap.scrollLeft, top: wrap.scrollTop, moved: false };
    _capture(e);
    svg.classList.add('panning');
  } else if (tool === 'pin' || tool === 'text' || tool === 'callout') {
    _placeOnClick(loc, p);
  } else if (tool === 'zone') {
    lmState.zone = { from: p, to: p };
    _capture(e);
  } else {
    _lineClick(loc, p);
  }
  e.preventDefault();
}

function _panStep(e, { wrap }) {
  const { pan } = lmState;
  if (!pan.moved && panHasMoved(pan, e.clientX, e.clientY)) pan.moved = true;
  if (!pan.moved) return;
  wrap.scrollLeft = pan.left - (e.clientX - pan.x);
  wrap.scrollTop = pan.top - (e.clientY - pan.y);
}

function _dragStep(loc, anno, p) {
  const { drag } = lmState;
  if (drag.kind === 'rotate') anno.rotation = rotatedZone(drag, p);
  else if (drag.kind === 'resize') Object.assign(anno, resizedZone({ corner: drag.corner, ...drag.start }, p.x - drag.p.x, p.y - drag.p.y));
  else {
    if (drag.kind === 'click') {
      if (!pastClickSlop(drag.p, p)) return;
      drag.kind = 'move';
    }
    Object.assign(anno, movedFields(drag.start, p.x - drag.p.x, p.y - drag.p.y));
  }
  lmUpdateAnnotationDom(loc.id, anno, loc);
  lmRefreshSelectionToolbarNextFrame(loc.id);
}

export function lmCanvasPointerMove(e, view) {
  if (lmState.pan) {
    _panStep(e, view);
    return;
  }
  if (lmState.activeLocId !== view.locId) return;
  const { drag, zone, line } = lmState;
  if (!drag && !zone && !line) return;
  const loc = findMapLoc(view.locId);
  if (!loc) return;
  const p = _pointerPoint(view, e);
  if (drag) {
    const anno = loc.map.annotations.find((a) => a.id === drag.id);
    if (anno) _dragStep(loc, anno, p);
  } else if (zone) {
    zone.to = p;
    lmRenderInProgress(loc);
  } else {
    line.points[line.points.length - 1] = [p.x, p.y];
    lmRenderInProgress(loc);
  }
}

function _endPan(view) {
  const { moved } = lmState.pan;
  lmState.pan = null;
  view.svg.classList.remove('panning');
  if (!moved && lmState.selectedId) {
    lmState.selectedId = null;
    rebuild();
  }
}

function _endDrag(locId) {
  const { drag } = lmState;
  lmState.drag = null;
  const loc = findMapLoc(locId);
  const anno = loc?.map.annotations.find((a) => a.id === drag.id);
  if (!anno) return;
  if (drag.kind !== 'click') changeMap(locId, () => {}, drag.before);
  else if (LABELLED_ON_CLICK.has(anno.type)) lmEditLabel(locId, anno.id);
  else rebuild();
}

function _endZone(locId) {
  const rect = spannedRect(lmState.zone.from, lmState.zone.to);
  lmState.zone = null;
  const loc = findMapLoc(locId);
  if (!loc) return;
  if (!keepsDrawnZone(rect)) {
    lmRenderInProgress(loc);
    return;
  }
  placeAnnotation(locId, newAnnotation('zone', { ...rect, rotation: 0 }), (annoId) => lmEditLabel(locId, annoId));
}

export function lmCanvasPointerUp(e, view) {
  if (view.svg.hasPointerCapture?.(e.pointerId)) view.svg.releasePointerCapture(e.pointerId);
  if (lmState.pan) _endPan(view);
  else if (lmState.activeLocId !== view.locId) return;
  else if (lmState.drag) _endDrag(view.locId);
  else if (lmState.zone) _endZone(view.locId);
}

export function lmCanvasDblClick(e, { locId }) {
  if (lmState.activeLocId !== locId) return;
  const { line } = lmState;
  if (line && line.points.length >= 2) {
    lmFinishLine(locId);
    return;
  }
  if (line) return;
  const loc = findMapLoc(locId);
  const anno = loc && _annotation(loc, _annotationGroup(e.target));
  if (anno) lmEditLabel(locId, anno.id);
}
