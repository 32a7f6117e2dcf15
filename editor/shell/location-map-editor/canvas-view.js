// The canvas of each map: a scrolling box with one SVG holding the image, the
// annotations and the drawing in progress. A location's canvas is built once
// and moved into every rebuilt card, so a large image is decoded once. Each
// annotation's group is kept and changed only where its drawing changed, so
// a drag step redraws only the annotation it moves.
import { lmAnnoGroup, lmSmoothPath } from '../../output/location-map/drawing.js';
import { lmColor, lmFontSize, lmLineStroke } from '../../output/location-map/annotations.js';
import { lmState, isActive, zoomOf } from './editor-state.js';
import { mapServices } from './services.js';

const SVG_NS = 'http://www.w3.org/2000/svg';
const views = new Map();

export function canvasView(locId) {
  return views.get(locId) ?? null;
}

// The canvas of `loc`, brought up to date with its map, built on first use.
// `wire(view)` attaches the pointer handlers to a new canvas.
export function lmCanvasFor(loc, wire) {
  let view = views.get(loc.id);
  if (!view) {
    view = _buildView(loc.id);
    wire(view);
    views.set(loc.id, view);
  }
  view.screenMatrix = null;
  _showImage(view, loc.map);
  _showTool(view, loc.id);
  view.svg.style.width = `${Math.round(zoomOf(loc.id) * 100)}%`;
  redrawAnnotations(loc);
  lmRenderInProgress(loc);
  return view;
}

function _svgChild(parent, tag, attributes = {}) {
  const child = parent.ownerDocument.createElementNS(SVG_NS, tag);
  for (const [name, value] of Object.entries(attributes)) child.setAttribute(name, value);
  parent.append(child);
  return child;
}

function _buildView(locId) {
  const wrap = document.createElement('div');
  wrap.className = 'lm-canvas-wrap';
  wrap.id = `lm-wrap-${locId}`;
  const svg = document.createElementNS(SVG_NS, 'svg');
  svg.id = `lm-svg-${locId}`;
  svg.setAttribute('preserveAspectRatio', 'xMidYMid meet');
  const image = _svgChild(svg, 'image', { x: 0, y: 0, preserveAspectRatio: 'none' });
  const annotations = _svgChild(svg, 'g', { class: 'lm-annotations' });
  const progress = _svgChild(svg, 'g', { id: `lm-progress-${locId}` });
  const selectionToolbar = document.createElement('div');
  selectionToolbar.className = 'lm-sel-toolbar';
  selectionToolbar.id = `lm-sel-toolbar-${locId}`;
  selectionToolbar.hidden = true;
  wrap.append(svg, selectionToolbar);
  return { locId, wrap, svg, image, annotations, progress, selectionToolbar, imageUrl: null, screenMatrix: null };
}

function _showImage(view, map) {
  view.svg.setAttribute('viewBox', `0 0 ${map.imageWidth} ${map.imageHeight}`);
  view.image.setAttribute('width', map.imageWidth);
  view.image.setAttribute('height', map.imageHeight);
  if (view.imageUrl === map.imageUrl) return;
  view.imageUrl = map.imageUrl;
  view.image.setAttribute('href', map.imageUrl ? mapServices().imageAddress(map.imageUrl) : '');
}

// A map that is not being edited shows the select tool.
function _showTool(view, locId) {
  const tool = isActive(locId) ? lmState.tool : 'select';
  view.svg.setAttribute('class', `lm-svg tool-${tool}`);
}

function _selectedOn(locId) {
  return isActive(locId) ? lmState.selectedId : null;
}

// The inner markup each group was last filled with.
const drawnInner = new WeakMap();

function _drawGroup(group, { attributes, inner }) {
  for (const [name, value] of Object.entries(attributes)) {
    if (value === undefined) group.removeAttribute(name);
    else if (group.getAttribute(name) !== value) group.setAttribute(name, value);
  }
  if (drawnInner.get(group) === inner) return;
  group.innerHTML = inner;
  drawnInner.set(group, inner);
}

// Brings the groups in line with the map's annotations, keeping each group
// whose annotation is still there.
export function redrawAnnotations(loc) {
  const view = views.get(loc.id);
  if (!view) return;
  const selectedId = _selectedOn(loc.id);
  const unused = new Map([...view.annotations.children].map((group) => [group.dataset.id, group]));
  let next = view.annotations.firstElementChild;
  for (const a of loc.map.annotations) {
    const drawn = lmAnnoGroup(a, loc, false, selectedId);
    if (!drawn) continue;
    const id = drawn.attributes['data-id'];
    const group = unused.get(id) ?? document.createElementNS(SVG_NS, 'g');
    unused.delete(id);
    _drawGroup(group, drawn);
    if (group === next) next = next.nextElementSibling;
    else view.annotations.insertBefore(group, next);
  }
  for (const group of unused.values()) group.remove();
}

export function annotationElement(locId, annoId) {
  const view = views.get(locId);
  if (!view || annoId === null || annoId === undefined) return null;
  return [...view.annotations.children].find((group) => group.dataset.id === annoId) ?? null;
}

// One annotation's group redrawn from its record: all a drag step draws.
export function lmUpdateAnnotationDom(locId, a, loc) {
  const group = annotationElement(locId, a.id);
  const drawn = group && lmAnnoGroup(a, loc, false, _selectedOn(locId));
  if (drawn) _drawGroup(group, drawn);
}

function _progressZone(zone) {
  const x = Math.min(zone.from.x, zone.to.x);
  const y = Math.min(zone.from.y, zone.to.y);
  const width = Math.abs(zone.to.x - zone.from.x);
  const height = Math.abs(zone.to.y - zone.from.y);
  const c = lmColor(lmState.color);
  return `<rect x="${x}" y="${y}" width="${width}" height="${height}" fill="${c}" fill-opacity="0.18" stroke="${c}" stroke-width="3" stroke-dasharray="8 5"/>`;
}

function _progressArrowhead(points, stroke, fs) {
  const [[px, py], [tx, ty]] = points.slice(-2);
  const len = Math.hypot(tx - px, ty - py) || 1;
  const [ux, uy] = [(tx - px) / len, (ty - py) / len];
  const ah = Math.max(3.2 * stroke, 1.4 * fs);
  const aw = 0.55 * ah;
  const [bx, by] = [tx - ux * ah, ty - uy * ah];
  const corners = [[tx, ty], [bx + uy * aw, by - ux * aw], [bx - uy * aw, by + ux * aw]];
  return `<polygon points="${corners.map((p) => p.join(',')).join(' ')}" fill="${lmColor(lmState.color)}" opacity="0.85"/>`;
}

function _progressLine(line, loc) {
  const fs = loc ? lmFontSize(loc.map.imageWidth, loc.map.imageHeight) : lmFontSize(1000, 1000);
  const stroke = lmLineStroke(fs);
  const { points } = line;
  const color = lmColor(lmState.color);
  const d = line.smooth ? lmSmoothPath(points) : points.map(([x, y], i) => `${i ? 'L' : 'M'} ${x} ${y}`).join(' ');
  const dashes = line.arrow ? '' : ` stroke-dasharray="${1.8 * stroke} ${1.2 * stroke}"`;
  const path = `<path d="${d}" fill="none" stroke="${color}" stroke-width="${stroke}" stroke-linecap="round" stroke-linejoin="round" opacity="0.85"${dashes}/>`;
  if (line.arrow) return path + _progressArrowhead(points, stroke, fs);
  const dots = points.map(([x, y], i) => {
    const opacity = i === points.length - 1 ? ' opacity="0.45"' : '';
    return `<circle cx="${x}" cy="${y}" r="${0.9 * stroke}" fill="${color}"${opacity}/>`;
  });
  return path + dots.join('');
}

// The zone, line, curve or arrow being drawn, redrawn into its own group.
export function lmRenderInProgress(loc) {
  const view = views.get(loc.id);
  if (!view) return;
  let markup = '';
  if (isActive(loc.id) && lmState.zone) markup = _progressZone(lmState.zone);
  else if (isActive(loc.id) && lmState.line) markup = _progressLine(lmState.line, loc);
  view.progress.innerHTML = markup;
}
