// People typed into the sheet's rows flow into the contacts library once the
// typing on a row stops: a keystroke only restarts that row's timer.
import { state } from '../model/state.js';
import { save } from '../model/storage.js';
import { PEOPLE_KINDS, upsertContactFromRow } from '../model/library/contacts.js';
import { storeLibraryEntries } from '../model/library/library-store.js';

export const CONTACT_SYNC_DELAY_MS = 1500;

const timers = new Map();
let afterSync = () => {};

// onSynced(entry): redraws whatever shows the library.
export function onContactSynced(onSynced) {
  afterSync = onSynced;
}

export function scheduleContactSync(kind, i) {
  const key = `${kind}:${i}`;
  clearTimeout(timers.get(key));
  timers.set(
    key,
    setTimeout(() => {
      timers.delete(key);
      flushContact(kind, i);
    }, CONTACT_SYNC_DELAY_MS),
  );
}

// Reads the row at that index now: rows reordered meanwhile sync the one
// that is there.
export function flushContact(kind, i) {
  const row = PEOPLE_KINDS[kind]?.list(state.data)?.[i];
  if (!row) return;
  const entry = upsertContactFromRow(state.data, kind, row);
  if (!entry) return;
  storeLibraryEntries('contacts', [entry]);
  save();
  afterSync(entry);
}
