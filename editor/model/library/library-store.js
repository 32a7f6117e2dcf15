// The libraries belong to the producer, not to a sheet: every entry is also
// stored under a key of its own, which every window reads at start-up and
// the host forwards to the other windows as it is written. Two windows adding
// entries at the same moment write different keys, so both keep theirs; two
// windows changing one entry leave the later write; a deleted entry's key is
// removed for good. The sheet record keeps its copy of the lists, so
// documents still carry them.
import { kv, later } from '../kv-store.js';
import { storedText, parseStored } from '../stored-images.js';
import { isRecord } from '../record.js';

export const LIBRARY_KEYS = Object.freeze({
  contacts: { prefix: 'callsheet_contact_v1_', list: 'contactsDB' },
  locations: { prefix: 'callsheet_location_v1_', list: 'locationsDB' },
});
// Present once the entries of the first window's libraries have keys.
export const LIBRARIES_STORED_KEY = 'callsheet_libraries_stored_v1';

// The cloud layer installs what follows a change of an entry (its upload);
// until then a change goes nowhere. Called in the same task as the store's
// write, so whatever it writes leaves in the same batch.
let libraryChanged = () => {};

export function setLibraryChangeQueue(queue) {
  libraryChanged = queue;
}

// Moves with every write of either library, this window's or another
// window's, so a list kept sorted for searching knows when it is stale.
let version = 0;

export function libraryVersion() {
  return version;
}

function writeEntries(prefix, entries) {
  version += 1;
  for (const entry of entries) kv.setItemLater(prefix + entry.id, later(() => storedText(entry)));
}

// kind: contacts or locations. The entry is made into text when the store
// sends it, so a keystroke in the Library costs no serialising.
export function storeLibraryEntries(kind, entries) {
  writeEntries(LIBRARY_KEYS[kind].prefix, entries);
  libraryChanged(kind, 'upsert', entries.map((entry) => entry.id));
}

export function forgetLibraryEntry(kind, id) {
  version += 1;
  kv.removeItem(LIBRARY_KEYS[kind].prefix + id);
  libraryChanged(kind, 'delete', [id]);
}

// Entries that came from the account: stored, with nothing owed back.
export function storeAccountEntries(kind, entries) {
  writeEntries(LIBRARY_KEYS[kind].prefix, entries);
}

// The account replaces the device's library: the window's list and the
// store's keys both become `entries`.
export function replaceStoredLibrary(data, kind, entries) {
  const { prefix, list } = LIBRARY_KEYS[kind];
  const keep = new Set(entries.map((entry) => prefix + entry.id));
  for (const key of kv.keys().filter((k) => k.startsWith(prefix) && !keep.has(k))) kv.removeItem(key);
  writeEntries(prefix, entries);
  data[list] = entries;
}

function storedEntry(key) {
  try {
    const entry = parseStored(kv.getItem(key));
    return isRecord(entry) && typeof entry.id === 'string' ? entry : null;
  } catch {
    return null;
  }
}

// The library keeps its order: the entries the window's own list holds stay
// in that order, and the others (another window's) follow as they were made.
// The store hands keys back in no useful order, and one merge makes many
// entries within the same millisecond.
function storedEntries(prefix, known) {
  const entries = kv.keys().filter((key) => key.startsWith(prefix)).map(storedEntry).filter(Boolean);
  const position = new Map(known.map((entry, i) => [entry?.id, i]));
  const rank = (entry) => position.get(entry.id) ?? known.length;
  const made = (entry) => Number(entry.createdAt) || 0;
  return entries.sort((a, b) => rank(a) - rank(b) || made(a) - made(b) || (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
}

// At start-up: the stored libraries become the window's. The first time, the
// window's own lists are what the store starts from.
export function adoptStoredLibraries(data) {
  if (kv.getItem(LIBRARIES_STORED_KEY) === null) {
    for (const { prefix, list } of Object.values(LIBRARY_KEYS)) writeEntries(prefix, Array.isArray(data[list]) ? data[list] : []);
    kv.setItem(LIBRARIES_STORED_KEY, '1');
    return;
  }
  version += 1;
  for (const { prefix, list } of Object.values(LIBRARY_KEYS)) {
    data[list] = storedEntries(prefix, Array.isArray(data[list]) ? data[list] : []);
  }
}

// Another window wrote or removed `key`: the window's list follows. Returns
// { kind, id } of the entry that changed, or null for a key of something else.
export function adoptRemoteLibraryKey(data, key) {
  const [kind, keys] = Object.entries(LIBRARY_KEYS).find(([, { prefix }]) => key.startsWith(prefix)) ?? [];
  if (!kind) return null;
  const id = key.slice(keys.prefix.length);
  version += 1;
  const list = Array.isArray(data[keys.list]) ? data[keys.list] : (data[keys.list] = []);
  const at = list.findIndex((entry) => entry.id === id);
  const entry = storedEntry(key);
  if (!entry) {
    if (at >= 0) list.splice(at, 1);
  } else if (at >= 0) list[at] = entry;
  else list.push(entry);
  return { kind, id };
}
