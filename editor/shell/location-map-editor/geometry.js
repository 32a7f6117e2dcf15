// The map editor's geometry and pointer thresholds, in plain numbers: every
// rule here works in the image's own pixels unless it says screen pixels.

export const ZOOM_MIN = 0.25;
export const ZOOM_MAX = 6;
export const MIN_ZONE_SIDE = 20;
const ZOOM_PER_WHEEL_UNIT = 0.012;
const ZOOM_NOISE = 0.0005;
const CLICK_SLOP = 3;
const PAN_SLOP = 3;
const ZONE_KEEP_ABOVE = 6;
const TOOLBAR_HEIGHT = 38;
const GAP = 6;
const EDGE = 4;

// The zoom after one wheel step, or null when the step changes nothing.
export function zoomAfterWheel(zoom, deltaY) {
  const next = Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, zoom * Math.exp(-ZOOM_PER_WHEEL_UNIT * deltaY)));
  return Math.abs(next - zoom) < ZOOM_NOISE ? null : next;
}

// Scroll offsets that keep the content under the pointer (offset in the box) in place.
export function anchoredScroll({ pointer, scroll, zoom, next }) {
  const scale = next / zoom;
  return { left: (pointer.x + scroll.left) * scale - pointer.x, top: (pointer.y + scroll.top) * scale - pointer.y };
}

// A screen point in image pixels through the inverse of an SVG screen matrix
// ({ a, b, c, d, e, f }); without a matrix the point is the origin.
export function screenToImage(matrix, clientX, clientY) {
  if (!matrix) return { x: 0, y: 0 };
  const { a, b, c, d, e, f } = matrix;
  const det = a * d - b * c;
  if (!det) return { x: 0, y: 0 };
  const x = clientX - e;
  const y = clientY - f;
  return { x: (d * x - c * y) / det, y: (a * y - b * x) / det };
}

export function pastClickSlop(start, p) {
  return Math.hypot(p.x - start.x, p.y - start.y) >= CLICK_SLOP;
}

export function panHasMoved(start, screenX, screenY) {
  return Math.hypot(screenX - start.x, screenY - start.y) > PAN_SLOP;
}

function _degrees(radians) {
  return (radians * 180) / Math.PI;
}

export function angleFrom(centre, p) {
  return _degrees(Math.atan2(p.y - centre.y, p.x - centre.x));
}

export function zoneCentre(zone) {
  return { x: zone.x + zone.w / 2, y: zone.y + zone.h / 2 };
}

export function rotatedZone({ startRotation, startAngle, centre }, p) {
  const turned = startRotation + angleFrom(centre, p) - startAngle;
  return ((turned % 360) + 360) % 360;
}

// A corner dragged by (dx, dy) on screen moves in the zone's own axes; the
// opposite edges stay put when a side would shrink below its minimum.
export function resizedZone({ corner, x, y, w, h, rotation }, dx, dy) {
  const r = (-(rotation || 0) * Math.PI) / 180;
  const ldx = dx * Math.cos(r) - dy * Math.sin(r);
  const ldy = dx * Math.sin(r) + dy * Math.cos(r);
  const left = corner === 'tl' || corner === 'bl';
  const top = corner === 'tl' || corner === 'tr';
  const next = {
    x: left ? x + ldx : x,
    y: top ? y + ldy : y,
    w: left ? w - ldx : w + ldx,
    h: top ? h - ldy : h + ldy,
  };
  if (next.w < MIN_ZONE_SIDE) {
    next.w = MIN_ZONE_SIDE;
    if (left) next.x = x + w - MIN_ZONE_SIDE;
  }
  if (next.h < MIN_ZONE_SIDE) {
    next.h = MIN_ZONE_SIDE;
    if (top) next.y = y + h - MIN_ZONE_SIDE;
  }
  return next;
}

// The fields of an annotation moved by (dx, dy) from its values at the start.
export function movedFields(start, dx, dy) {
  if (start.type === 'line') return { points: start.points.map(([x, y]) => [x + dx, y + dy]) };
  const moved = { x: start.x + dx, y: start.y + dy };
  if (start.type === 'callout' && Number.isFinite(start.pointX)) {
    moved.pointX = start.pointX + dx;
    moved.pointY = start.pointY + dy;
  }
  return moved;
}

export function spannedRect(from, to) {
  return { x: Math.min(from.x, to.x), y: Math.min(from.y, to.y), w: Math.abs(to.x - from.x), h: Math.abs(to.y - from.y) };
}

export function keepsDrawnZone(rect) {
  return rect.w > ZONE_KEEP_ABOVE && rect.h > ZONE_KEEP_ABOVE;
}

// The points a line keeps when its drawing ends (the following point
// dropped), or null when fewer than two remain.
export function finishedLinePoints(points) {
  const kept = points.slice(0, -1);
  return kept.length >= 2 ? kept : null;
}

// Where the selection toolbar sits in the box's scrolled content: above the
// annotation, or under it when there is no room above.
export function selectionToolbarPlace(anno, box, scroll) {
  const above = anno.top - box.top + scroll.top - TOOLBAR_HEIGHT - GAP;
  const top = above < EDGE ? anno.bottom - box.top + scroll.top + GAP : above;
  return { left: Math.max(EDGE, anno.left - box.left + scroll.left), top };
}

export function labelEditorPlace(anno, box, scroll) {
  return {
    left: Math.max(EDGE, anno.left - box.left + scroll.left),
    top: anno.bottom - box.top + scroll.top + GAP,
    width: Math.max(180, anno.width),
  };
}

export function mapStatus(map) {
  if (!map.imageUrl) return 'No map yet';
  const count = map.annotations.length;
  if (!count) return 'Image loaded — add annotations';
  return `${count} annotation${count === 1 ? '' : 's'}`;
}
