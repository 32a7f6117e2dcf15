// The changes still owed to the account, kept in the store beside the data
// they carry: written in the same batch as the change, so a push that fails,
// or a window closed before the push, leaves them to be sent later. One key
// per entry; a later change of the entry replaces its note.
import { kv } from '../model/kv-store.js';

export const OUTBOX_PREFIX = 'tessaryn_cloud_outbox_v1_';
export const SYNC_KINDS = Object.freeze(['brand', 'contacts', 'locations']);
export const BRAND_ID = 'brand';

let stamp = 0;

const keyOf = (kind, id) => `${OUTBOX_PREFIX}${kind}:${id}`;

// op: 'upsert' or 'delete'
export function noteChange(kind, id, op) {
  stamp += 1;
  kv.setItem(keyOf(kind, id), JSON.stringify({ op, at: Date.now(), stamp }));
}

// → [{ id, op, note }] of a kind; `note` names this version of the change.
export function pendingChanges(kind) {
  const prefix = `${OUTBOX_PREFIX}${kind}:`;
  return kv.keys().filter((key) => key.startsWith(prefix)).flatMap((key) => {
    const note = kv.getItem(key);
    try {
      const { op } = JSON.parse(note);
      return op === 'upsert' || op === 'delete' ? [{ id: key.slice(prefix.length), op, note }] : [];
    } catch {
      kv.removeItem(key);
      return [];
    }
  });
}

export function pendingIds(kind) {
  return new Set(pendingChanges(kind).map(({ id }) => id));
}

// Sent: the note goes, unless the entry changed again while it was in flight.
export function settleChange(kind, { id, note }) {
  if (kv.getItem(keyOf(kind, id)) === note) kv.removeItem(keyOf(kind, id));
}

export function forgetAllChanges() {
  for (const key of kv.keys().filter((k) => k.startsWith(OUTBOX_PREFIX))) kv.removeItem(key);
}
