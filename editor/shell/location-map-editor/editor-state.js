// One state record for every map of the window, in memory only: the tool,
// colour and selection of the map being edited and any gesture in progress.
import { LM_PALETTE } from '../../output/location-map/annotations.js';
import { createMapHistory } from './history.js';

export const SUNSET = LM_PALETTE[0].color;

export const lmState = {
  activeLocId: null,
  tool: 'select',
  color: SUNSET,
  selectedId: null,
  drag: null,
  zone: null,
  line: null,
  pan: null,
  zoomByLoc: new Map(),
  scrollByLoc: new Map(),
  openByLoc: new Map(),
};

export const mapHistory = createMapHistory();

export function zoomOf(locId) {
  return lmState.zoomByLoc.get(locId) ?? 1;
}

export function isActive(locId) {
  return lmState.activeLocId === locId;
}

export function isOpen(locId) {
  return lmState.openByLoc.get(locId) === true;
}

export function makeActive(locId) {
  if (lmState.activeLocId === locId) return;
  lmState.activeLocId = locId;
  lmState.selectedId = null;
  lmState.drag = null;
  lmState.zone = null;
  lmState.line = null;
}

export function isDrawing() {
  return Boolean(lmState.line || lmState.zone);
}
