// One annotation of a location map as SVG, in the image's own pixels. The
// same markup serves the map editor, which marks its selection, and the
// printed sheet, which never does.
import { isSet } from '../compose/text.js';
import {
  LM_CREAM, LM_LABEL_FONT, LM_NAVY, lmCharCount, lmColor, lmFontSize, lmIsCream, lmLabelWidth, lmLineStroke, lmNumber, lmTextOn,
} from './annotations.js';
import { el, num, pointList, textEl, translate } from './svg.js';

const ACCENT = '#E85A2C';
const SMOOTH_TENSION = 0.5;
const LINE_BREAK = /\r\n|\r|\n/;

function _padding(fs) {
  return { padV: 0.45 * fs, padH: 0.65 * fs, lineH: 1.25 * fs };
}

function _font(fs, weight, fill) {
  return { 'font-family': LM_LABEL_FONT, 'font-size': fs, 'font-weight': weight, fill };
}

// A thin contrasting outline under the fill keeps free-standing text legible on any image.
function _halo(stroke, fs) {
  return { stroke, 'stroke-width': 0.06 * fs, 'paint-order': 'stroke' };
}

// Always drawn, shown only on the editor's selection.
function _outline(tag, attributes, look, strokeWidth = 2) {
  return el(tag, {
    class: 'lm-anno-outline',
    ...attributes,
    fill: 'none',
    stroke: ACCENT,
    'stroke-width': strokeWidth,
    'stroke-dasharray': '4 3',
    'pointer-events': 'none',
    visibility: look.selected ? undefined : 'hidden',
  });
}

function _pinLabel(label, pinR, look) {
  const { fs, color, tc } = look;
  const { padV, padH, lineH } = _padding(fs);
  const width = lmCharCount(label) * 0.58 * fs + 2 * padH;
  const height = 2 * padV + lineH;
  const markup = el(
    'g',
    { transform: translate(pinR + 0.3 * fs, 0) },
    el('rect', { y: -height / 2, width, height, rx: 0.35 * fs, fill: color }) +
      textEl({ x: padH, ..._font(fs, 500, tc), 'dominant-baseline': 'central' }, label),
  );
  return { markup, width, height };
}

function _pin(a, look) {
  const { fs, color, tc, label } = look;
  const pinR = 0.95 * fs;
  const box = label.trim() ? _pinLabel(label, pinR, look) : { markup: '', width: 0, height: 0 };
  const outlineWidth = box.width ? 2 * pinR + 0.3 * fs + box.width + 6 : 2 * pinR + 6;
  const inner =
    el('circle', { r: pinR, fill: color, stroke: 'rgba(0, 0, 0, 0.28)', 'stroke-width': 1 }) +
    textEl({ y: 0.35 * fs, ..._font(fs, 700, tc), 'text-anchor': 'middle' }, '★') +
    box.markup +
    _outline('rect', {
      x: -pinR - 3,
      y: -Math.max(pinR, box.height / 2) - 3,
      width: outlineWidth,
      height: Math.max(2 * pinR, box.height) + 6,
      rx: 0.35 * fs,
    }, look);
  return { transform: translate(lmNumber(a.x), lmNumber(a.y)), inner };
}

function _handle(name, cx, cy, sizes) {
  const at = { 'data-handle': name, cx, cy };
  return (
    el('circle', { class: 'lm-handle', ...at, r: sizes.hr, fill: '#fff', stroke: LM_NAVY, 'stroke-width': sizes.sw }) +
    el('circle', { class: 'lm-handle-grab', ...at, r: sizes.grabR, fill: 'none', 'pointer-events': 'all' })
  );
}

function _zoneHandles(w, h, fs) {
  const hr = Math.max(10, 0.6 * fs);
  const sizes = { hr, grabR: Math.max(1.8 * hr, 1.2 * fs), sw: Math.max(2, 0.12 * fs) };
  const corners = [['tl', 0, 0], ['tr', w, 0], ['bl', 0, h], ['br', w, h]];
  const stemTop = -4 * hr;
  const stemWidth = Math.max(1.2, 0.7 * sizes.sw);
  const stem = el('line', { x1: w / 2, y1: 0, x2: w / 2, y2: stemTop, stroke: LM_NAVY, 'stroke-width': stemWidth });
  const cornerHandles = corners.map(([name, cx, cy]) => _handle(name, cx, cy, sizes)).join('');
  return cornerHandles + stem + _handle('rotate', w / 2, stemTop, sizes);
}

function _zoneBar(label, look) {
  const { fs, color, tc } = look;
  const width = lmLabelWidth(label, fs);
  const height = 1.5 * fs;
  const markup = el(
    'g',
    { transform: translate(0, -height) },
    el('rect', { width, height, fill: color }) + textEl({ x: 0.5 * fs, y: 1.05 * fs, ..._font(fs, 500, tc) }, label),
  );
  return { markup, width, height };
}

function _zone(a, look) {
  const { fs, color, label } = look;
  const [x, y, w, h, rotation] = [a.x, a.y, a.w, a.h, a.rotation].map(lmNumber);
  const bar = label.trim() ? _zoneBar(label, look) : { markup: '', width: 0, height: 0 };
  const inner =
    el('rect', { width: w, height: h, fill: color, 'fill-opacity': 0.22, stroke: color, 'stroke-width': Math.max(2, 0.18 * fs) }) +
    bar.markup +
    (look.selected ? _zoneHandles(w, h, fs) : '') +
    _outline('rect', { x: -3, y: -bar.height - 3, width: Math.max(w, bar.width) + 6, height: h + bar.height + 6 }, look);
  const turn = rotation ? ` rotate(${num(rotation)} ${num(w / 2)} ${num(h / 2)})` : '';
  return { transform: translate(x, y) + turn, inner };
}

// The dashed leader leaves the box where the line from its centre to the point crosses the edge.
function _calloutLeader(a, box, look) {
  if (!Number.isFinite(a.pointX) || !Number.isFinite(a.pointY)) return '';
  const { fs, color } = look;
  const cx = box.x + box.w / 2;
  const cy = box.y + box.h / 2;
  const dx = a.pointX - cx;
  const dy = a.pointY - cy;
  const k = Math.max(Math.abs(dx) / (box.w / 2 + 0.01), Math.abs(dy) / (box.h / 2 + 0.01)) || 1;
  return (
    el('line', {
      x1: cx + dx / k, y1: cy + dy / k, x2: a.pointX, y2: a.pointY,
      stroke: color, 'stroke-width': Math.max(2, 0.14 * fs), 'stroke-dasharray': `${num(0.4 * fs)} ${num(0.3 * fs)}`,
    }) +
    el('circle', { cx: a.pointX, cy: a.pointY, r: 0.5 * fs, fill: color, stroke: 'rgba(0, 0, 0, 0.25)', 'stroke-width': 1 })
  );
}

function _callout(a, look) {
  const { fs, color, tc } = look;
  const { padV, padH, lineH } = _padding(fs);
  const lines = (look.label || 'Callout').split(LINE_BREAK);
  const longest = Math.max(...lines.map(lmCharCount));
  const box = {
    x: lmNumber(a.x),
    y: lmNumber(a.y),
    w: Math.max(3 * fs, longest * 0.58 * fs + 2 * padH),
    h: 2 * padV + lines.length * lineH,
  };
  const text = lines.map((line, i) =>
    textEl({ x: padH, y: padV + (i + 0.5) * lineH, ..._font(fs, 500, tc), 'dominant-baseline': 'central' }, line),
  );
  const boxMarkup =
    el('rect', { width: box.w, height: box.h, rx: 0.35 * fs, fill: color }) +
    text.join('') +
    _outline('rect', { x: -3, y: -3, width: box.w + 6, height: box.h + 6, rx: 0.35 * fs }, look);
  return { inner: _calloutLeader(a, box, look) + el('g', { transform: translate(box.x, box.y) }, boxMarkup) };
}

function _text(a, look) {
  const { fs, color } = look;
  const label = look.label || 'Text';
  const w = lmLabelWidth(label, fs);
  const cream = lmIsCream(color);
  const backdrop = cream ? { fill: 'rgba(255, 244, 228, 0.85)' } : { fill: '#fff', 'fill-opacity': 0.001 };
  const inner =
    el('rect', { width: w, height: 1.5 * fs, ...backdrop }) +
    textEl({ x: 0.4 * fs, y: 1.05 * fs, ..._font(fs, 700, color), ..._halo(cream ? LM_NAVY : LM_CREAM, fs) }, label) +
    _outline('rect', { x: -3, y: -3, width: w + 6, height: 1.5 * fs + 6 }, look);
  return { transform: translate(lmNumber(a.x), lmNumber(a.y)), inner };
}

function _straightPath(points) {
  return points.map(([x, y], i) => `${i ? 'L' : 'M'} ${num(x)} ${num(y)}`).join(' ');
}

function _arrowhead(points, stroke, color) {
  const [[px, py], [tx, ty]] = points.slice(-2);
  const len = Math.hypot(tx - px, ty - py) || 1;
  const [ux, uy] = [(tx - px) / len, (ty - py) / len];
  const ah = Math.min(2.8 * stroke, 0.32 * len);
  const aw = 0.6 * ah;
  const [bx, by] = [tx - ux * ah, ty - uy * ah];
  return el('polygon', { points: pointList([[tx, ty], [bx + uy * aw, by - ux * aw], [bx - uy * aw, by + ux * aw]]), fill: color });
}

function _line(a, look) {
  const points = Array.isArray(a.points) ? a.points.map((p) => [lmNumber(p?.[0]), lmNumber(p?.[1])]) : [];
  if (points.length < 2) return null;
  const { fs, color, tc, label } = look;
  const stroke = lmLineStroke(fs);
  const d = a.smooth === true ? lmSmoothPath(points) : _straightPath(points);
  const [firstX, firstY] = points[0];
  const inner =
    el('path', { d, fill: 'none', stroke: '#000', 'stroke-opacity': 0, 'stroke-width': 2.5 * stroke, 'pointer-events': 'stroke' }) +
    el('path', { d, fill: 'none', stroke: color, 'stroke-width': stroke, 'stroke-linecap': 'round', 'stroke-linejoin': 'round' }) +
    (a.arrow === true ? _arrowhead(points, stroke, color) : '') +
    (isSet(label) ? textEl({ x: firstX, y: firstY - 0.6 * fs, ..._font(fs, 500, color), ..._halo(tc, fs) }, label) : '') +
    _outline('path', { d }, look, 1.6 * stroke);
  return { inner };
}

const DRAWERS = new Map([['pin', _pin], ['zone', _zone], ['callout', _callout], ['text', _text], ['line', _line]]);

// `selectedId` is the map editor's current selection; print passes `forPdf` and never marks one.
export function lmAnnoToSvg(a, loc, forPdf, selectedId = null) {
  const group = lmAnnoGroup(a, loc, forPdf, selectedId);
  return group ? el('g', group.attributes, group.inner) : '';
}

// The annotation's group as its attributes and its inner markup, or null when
// it draws nothing: the editor updates a group in place from these.
export function lmAnnoGroup(a, loc, forPdf, selectedId = null) {
  const draw = DRAWERS.get(a?.type);
  const map = loc?.map;
  if (!draw || !map) return null;
  const color = lmColor(a.color);
  const look = {
    fs: lmFontSize(map.imageWidth, map.imageHeight),
    color,
    tc: lmTextOn(color),
    label: String(a.label ?? ''),
    selected: !forPdf && selectedId !== null && a.id === selectedId,
  };
  const drawn = draw(a, look);
  if (!drawn) return null;
  const className = look.selected ? 'lm-anno selected' : 'lm-anno';
  return { attributes: { class: className, 'data-id': String(a.id ?? ''), 'data-type': a.type, transform: drawn.transform }, inner: drawn.inner };
}

// A Catmull-Rom curve through every point, as cubic Bézier segments.
export function lmSmoothPath(points) {
  if (!Array.isArray(points) || points.length < 2) return '';
  if (points.length === 2) return _straightPath(points);
  const k = SMOOTH_TENSION / 3;
  const segments = points.slice(0, -1).map((p1, i) => {
    const p0 = points[i - 1] ?? p1;
    const p2 = points[i + 1];
    const p3 = points[i + 2] ?? p2;
    const c1 = [p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k];
    const c2 = [p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k];
    return `C ${num(c1[0])} ${num(c1[1])} ${num(c2[0])} ${num(c2[1])} ${num(p2[0])} ${num(p2[1])}`;
  });
  return `M ${num(points[0][0])} ${num(points[0][1])} ${segments.join(' ')}`;
}
