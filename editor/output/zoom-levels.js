// How large the preview shows its A4 pages. A setting is one of: fit the
// pane's width, fit a whole page into the pane, or a fixed scale. The scale
// a fit setting gives follows the pane; a fixed one does not.

export const PAGE_WIDTH_PX = (210 * 96) / 25.4;
export const PAGE_HEIGHT_PX = (297 * 96) / 25.4;

// Room kept on each side of a page that fits the pane.
export const PAGE_GUTTER_PX = 12;

export const ZOOM_STEPS = Object.freeze([0.25, 0.33, 0.5, 0.67, 0.75, 0.8, 0.9, 1, 1.1, 1.25, 1.5, 1.75, 2, 2.5, 3, 4]);
const MIN_SCALE = ZOOM_STEPS[0];
const MAX_SCALE = ZOOM_STEPS.at(-1);

export const FIT_WIDTH = Object.freeze({ mode: 'fit-width' });
export const FIT_PAGE = Object.freeze({ mode: 'fit-page' });
export const ACTUAL_SIZE = Object.freeze({ mode: 'scale', scale: 1 });
export const DEFAULT_ZOOM = FIT_WIDTH;

// Steps closer than this count as the same one, so zooming from a fit scale
// that happens to sit on a step moves on to the next.
const SAME_STEP = 0.005;

const clampScale = (scale) => Math.min(MAX_SCALE, Math.max(MIN_SCALE, scale));

// pane: the room the pages have, { width, height } in CSS px.
export function scaleFor(setting, pane) {
  const fitWidth = (pane.width - 2 * PAGE_GUTTER_PX) / PAGE_WIDTH_PX;
  if (setting.mode === 'fit-width') return clampScale(fitWidth);
  if (setting.mode === 'fit-page') return clampScale(Math.min(fitWidth, (pane.height - 2 * PAGE_GUTTER_PX) / PAGE_HEIGHT_PX));
  return clampScale(setting.scale);
}

export function zoomedIn(setting, pane) {
  const current = scaleFor(setting, pane);
  return fixedScale(ZOOM_STEPS.find((step) => step > current + SAME_STEP) ?? MAX_SCALE);
}

export function zoomedOut(setting, pane) {
  const current = scaleFor(setting, pane);
  return fixedScale(ZOOM_STEPS.findLast((step) => step < current - SAME_STEP) ?? MIN_SCALE);
}

function fixedScale(scale) {
  return { mode: 'scale', scale };
}

export function percentLabel(scale) {
  return `${Math.round(scale * 100)} %`;
}

// The zoom keys of document applications: Ctrl with plus (or =, its key
// without Shift), minus, or 0 for the actual size.
export function zoomForKey(event, setting, pane) {
  if (!event.ctrlKey || event.altKey || event.metaKey) return null;
  if (event.key === '+' || event.key === '=') return zoomedIn(setting, pane);
  if (event.key === '-' || event.key === '_') return zoomedOut(setting, pane);
  if (event.key === '0') return ACTUAL_SIZE;
  return null;
}

// Stored settings are read back from text that may have been written by
// anything: what is not a setting gives the default.
export function settingFromText(text) {
  let value = null;
  try {
    value = JSON.parse(text);
  } catch {
    return DEFAULT_ZOOM;
  }
  if (value?.mode === 'fit-width') return FIT_WIDTH;
  if (value?.mode === 'fit-page') return FIT_PAGE;
  if (value?.mode === 'scale' && Number.isFinite(value.scale)) return fixedScale(clampScale(value.scale));
  return DEFAULT_ZOOM;
}
