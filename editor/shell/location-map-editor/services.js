// What the map editor is handed from outside: committing an edit (save and
// recompose the sheet), toasts, the confirmation question, the address an
// image shows by and the system clipboard's image.
// Each location's map is found in the day list it was last mounted from.
import { dayLocs } from '../../model/accessors.js';
import { ensureLocationMap } from '../../model/record.js';

let services = null;
const dayOfLoc = new Map();

export function useMapServices({ commit, toast, confirm, imageAddress, readClipboardImage }) {
  services = { commit, toast, confirm, imageAddress, readClipboardImage };
}

export function mapServices() {
  if (!services) throw new Error('The map editor was mounted before its services were given');
  return services;
}

export function rememberDay(locId, dayId) {
  dayOfLoc.set(locId, dayId);
}

export function dayOf(locId) {
  return dayOfLoc.get(locId);
}

// The location entry with a healed map record, or null when it is gone.
export function lmFindLoc(dayId, locId) {
  if (dayId === undefined) return null;
  const loc = dayLocs(dayId).find((entry) => entry?.id === locId);
  return loc ? ensureLocationMap(loc) : null;
}

export function findMapLoc(locId) {
  return lmFindLoc(dayOf(locId), locId);
}
