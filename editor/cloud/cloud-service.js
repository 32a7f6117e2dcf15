// The account's copy of the producer's brand and libraries. Every change is
// noted in the outbox (kept in the store) and pushed after a pause, one
// request per kind for all its pending entries (in slices when there are
// many); one push per kind at a time, so the newer state is always the last
// the backend gets. A failed push is retried with a growing delay, and at
// once when the network returns; what a closed window still owed goes up at
// the next start.
import { state } from '../model/state.js';
import { setBrandUploadQueue } from '../model/storage.js';
import { setLibraryChangeQueue } from '../model/library/library-store.js';
import { getSupabase } from './supabase-client.js';
import { AuthService } from './auth-service.js';
import { brandRow, contactRow, entriesFromRows, locationRow, logoObjectPath } from './cloud-rows.js';
import { BRAND_ID, SYNC_KINDS, noteChange, pendingChanges, settleChange } from './cloud-outbox.js';
import { deleteOwnRows, selectOwnRows, upsertRows } from './row-requests.js';

export const QUEUE_DELAY_MS = 600;
const RETRY_FIRST_MS = 2_000;
const RETRY_MAX_MS = 60_000;
const LOGO_BUCKET = 'brand-logos';

const STATUS_LABELS = {
  idle: 'Cloud',
  syncing: 'Syncing…',
  synced: 'Synced',
  error: 'Sync error',
  offline: 'Offline — changes saved on this device',
};

const TABLES = {
  brand: { table: 'brand_profiles', conflict: 'user_id', row: brandRow },
  contacts: { table: 'contacts', conflict: 'user_id,client_id', row: contactRow, list: 'contactsDB' },
  locations: { table: 'locations', conflict: 'user_id,client_id', row: locationRow, list: 'locationsDB' },
};

let status = 'idle';
const timers = {};
const inFlight = {};
const retries = {};

function signedIn() {
  const client = getSupabase();
  const user = AuthService.currentUser();
  return client && user ? { client, userId: user.id } : null;
}

function _setStatus(next) {
  status = next;
  const pill = globalThis.document?.getElementById('cloudPill');
  if (!pill) return;
  pill.hidden = false;
  pill.classList.remove(...Object.keys(STATUS_LABELS));
  pill.classList.add(next);
  const label = pill.querySelector('.label');
  if (label) label.textContent = STATUS_LABELS[next];
}

// The client library reports a request that never reached the backend as
// the fetch's own TypeError.
const isOffline = (error) =>
  globalThis.navigator?.onLine === false || /^(TypeError|FetchError)\b/.test(String(error?.message ?? error));

function schedule(kind, delay = QUEUE_DELAY_MS) {
  clearTimeout(timers[kind]);
  timers[kind] = setTimeout(() => flush(kind), delay);
}

function queue(kind, op, ids) {
  if (!signedIn()) return;
  for (const id of ids) if (id) noteChange(kind, id, op);
  retries[kind] = 0;
  schedule(kind);
}

// The entries' state at push time; an entry gone since it was noted has
// nothing to send.
function currentRecord(kind, id) {
  if (kind === 'brand') return state.app.brandProfile ?? state.data.brand ?? null;
  return (state.data[TABLES[kind].list] ?? []).find((entry) => entry?.id === id) ?? null;
}

async function send(kind, account, changes) {
  const { table, conflict, row } = TABLES[kind];
  const at = new Date().toISOString();
  const upserts = changes.filter((c) => c.op === 'upsert').map((c) => [c, currentRecord(kind, c.id)]);
  const rows = upserts.filter(([, record]) => record).map(([, record]) => row(account.userId, record, at));
  await upsertRows(account.client, table, rows, conflict);
  const deleted = changes.filter((c) => c.op === 'delete').map((c) => c.id);
  await deleteOwnRows(account.client, table, account.userId, deleted);
}

const PUSH_NAMES = { brand: 'pushBrandProfile', contacts: 'pushContacts', locations: 'pushLocations' };

async function flush(kind) {
  clearTimeout(timers[kind]);
  const account = signedIn();
  if (!account) return;
  if (inFlight[kind]) {
    inFlight[kind].again = true;
    return;
  }
  const changes = pendingChanges(kind);
  if (!changes.length) return;
  inFlight[kind] = { again: false };
  _setStatus('syncing');
  try {
    await send(kind, account, changes);
    for (const change of changes) settleChange(kind, change);
    retries[kind] = 0;
    _setStatus('synced');
  } catch (error) {
    console.warn(PUSH_NAMES[kind], error);
    _setStatus(isOffline(error) ? 'offline' : 'error');
    retries[kind] = (retries[kind] ?? 0) + 1;
    schedule(kind, Math.min(RETRY_MAX_MS, RETRY_FIRST_MS * 2 ** (retries[kind] - 1)));
  } finally {
    const { again } = inFlight[kind];
    inFlight[kind] = null;
    if (again) schedule(kind);
  }
}

async function pullRows(table, name) {
  const account = signedIn();
  if (!account) return [];
  try {
    return await selectOwnRows(account.client, table, 'blob', account.userId);
  } catch (error) {
    console.warn(`${name} error`, error);
    return [];
  }
}

export const CloudService = {
  // Every change of the brand or a library entry is queued from here on.
  mount() {
    setBrandUploadQueue((brand) => CloudService.queueBrandProfile(brand));
    setLibraryChangeQueue((kind, op, ids) => CloudService.queueLibrary(kind, op, ids));
    globalThis.addEventListener?.('online', () => CloudService.flushAll());
    globalThis.addEventListener?.('offline', () => signedIn() && _setStatus('offline'));
  },

  status: () => status,
  label: (of = status) => STATUS_LABELS[of],

  // What the outbox holds goes up now: at sign-in, at start-up, and when
  // the network returns.
  flushAll() {
    if (!signedIn()) return;
    _setStatus(status);
    for (const kind of SYNC_KINDS) flush(kind);
  },

  // Resolves once the push has been tried (the brand of onboarding).
  async pushBrandProfile(brand) {
    if (!signedIn() || !brand) return;
    noteChange('brand', BRAND_ID, 'upsert');
    await flush('brand');
  },
  queueBrandProfile: (brand) => brand && queue('brand', 'upsert', [BRAND_ID]),
  // kind: contacts or locations; op: upsert or delete.
  queueLibrary: (kind, op, ids) => queue(kind, op, ids),

  async pullBrandProfile() {
    const account = signedIn();
    if (!account) return null;
    const { data, error } = await account.client.from('brand_profiles').select('*').eq('user_id', account.userId).maybeSingle();
    if (error) {
      console.warn('pullBrandProfile error', error);
      return null;
    }
    return data ?? null;
  },
  pullContacts: async () => entriesFromRows(await pullRows('contacts', 'pullContacts')),
  pullLocations: async () => entriesFromRows(await pullRows('locations', 'pullLocations')),

  // → the logo's public address, or null.
  async uploadLogo(file) {
    const account = signedIn();
    if (!account || !file) return null;
    const bucket = account.client.storage.from(LOGO_BUCKET);
    const path = logoObjectPath(account.userId, file.name);
    const { error } = await bucket.upload(path, file, { upsert: true, contentType: file.type || 'image/png' });
    if (error) {
      console.warn('uploadLogo error', error);
      return null;
    }
    return bucket.getPublicUrl(path).data?.publicUrl ?? null;
  },
};
