// The locations library: the producer's places, kept in the record's
// `locationsDB`, and what moves between it and the sheet's location cards.
import { ID_PREFIX, newId } from '../ids.js';
import { copyRecordData, isRecord } from '../record.js';
import { libraryIndex, searchIndex } from './library-index.js';

// What a sheet location and a library entry share, in card order.
export const SHARED_LOCATION_FIELDS = Object.freeze([
  'name', 'address', 'contact', 'contactPhone', 'mapsLink', 'parkingEss', 'parkingNon',
  'police', 'policePhone', 'hospital', 'hospitalPhone', 'fire', 'firePhone',
]);

const MEMORY_FIELDS = [
  'powerNotes', 'bathroomNotes', 'accessNotes', 'noiseRestrictions', 'councilArea',
  'permitNotes', 'wetWeatherNotes', 'safetyNotes', 'generalNotes',
];

const SUGGESTION_LIMIT = 7;
const MIN_QUERY_LENGTH = 2;

export function blankLocation() {
  return {
    id: newId(ID_PREFIX.location),
    ...Object.fromEntries([...SHARED_LOCATION_FIELDS, ...MEMORY_FIELDS].map((field) => [field, ''])),
    createdAt: Date.now(),
    usedCount: 0,
  };
}

const text = (value) => (value === undefined || value === null ? '' : String(value));

// Every day's locations of a sheet, in the key order of its location map.
function* sheetLocations(data) {
  if (!isRecord(data.location)) return;
  for (const value of Object.values(data.location)) {
    const list = Array.isArray(value) ? value : isRecord(value) ? [value] : [];
    for (const loc of list) if (isRecord(loc)) yield loc;
  }
}

// Adds the sheet's places to `data.locationsDB`, each once by its address
// (letter case aside); a place with only a name is always added. Returns the
// entries added.
export function mergeSheetLocationsIntoLibrary(data) {
  if (!Array.isArray(data.locationsDB)) data.locationsDB = [];
  const known = new Set(data.locationsDB.map((entry) => text(entry.address).toLowerCase()).filter(Boolean));
  const added = [];
  for (const loc of sheetLocations(data)) {
    if (!text(loc.name) && !text(loc.address)) continue;
    const address = text(loc.address).toLowerCase();
    if (address && known.has(address)) continue;
    const entry = { ...blankLocation(), ...copyRecordData(loc), id: newId(ID_PREFIX.location) };
    data.locationsDB.push(entry);
    if (address) known.add(address);
    added.push(entry);
  }
  return added;
}

export function findLibraryLocation(data, id) {
  return id ? (data.locationsDB ?? []).find((entry) => entry.id === id) ?? null : null;
}

// At most seven entries matching the typed text, the most used first.
export function findLocationSuggestions(locations, query) {
  const q = text(query).trim().toLowerCase();
  if (q.length < MIN_QUERY_LENGTH) return [];
  const found = (locations ?? []).filter(
    (entry) =>
      (text(entry.name) || text(entry.address)) &&
      ['name', 'address', 'contact', 'company'].some((field) => text(entry[field]).toLowerCase().includes(q)),
  );
  // Array sort is stable, so equal counts keep the library's order.
  return found.sort((a, b) => (Number(b.usedCount) || 0) - (Number(a.usedCount) || 0)).slice(0, SUGGESTION_LIMIT);
}

// A library entry put onto a sheet location: the shared fields it has are
// copied (empty ones clear the card's), the card keeps its id and map, and
// the entry counts one more use.
export function applyLibraryLocation(target, entry) {
  for (const field of SHARED_LOCATION_FIELDS) if (field in entry) target[field] = text(entry[field]);
  entry.usedCount = (Number(entry.usedCount) || 0) + 1;
}

// From the library's detail pane every shared field is copied, missing ones as empty.
export function useLibraryLocation(target, entry) {
  for (const field of SHARED_LOCATION_FIELDS) target[field] = text(entry[field]);
  entry.usedCount = (Number(entry.usedCount) || 0) + 1;
}

// A card whose address the library does not know (case and surrounding
// spaces aside) becomes a new entry; returns it, or null.
export function saveSheetLocationToLibrary(data, loc) {
  const address = text(loc?.address).trim().toLowerCase();
  if (!address) return null;
  if (!Array.isArray(data.locationsDB)) data.locationsDB = [];
  if (data.locationsDB.some((entry) => text(entry.address).trim().toLowerCase() === address)) return null;
  const entry = blankLocation();
  for (const field of SHARED_LOCATION_FIELDS) entry[field] = text(loc[field]);
  entry.usedCount = 1;
  data.locationsDB.push(entry);
  return entry;
}

const SEARCH_FIELDS = ['name', 'address', 'councilArea', 'contact', 'generalNotes'];
const locationsIndex = libraryIndex({ listed: SEARCH_FIELDS }, (entry) => text(entry.name) || text(entry.address));

// The Library list: the search, in the order of name, else address.
export function listLocations(locations, search) {
  return searchIndex(locationsIndex(locations ?? []), 'listed', text(search).trim().toLowerCase());
}

export function updateLocationField(data, id, field, value) {
  const entry = findLibraryLocation(data, id);
  if (!entry) return false;
  entry[field] = value;
  return true;
}
