// The account's data on this device: what a first sign-in may bring into the
// account, the pull of the account's brand and libraries after a sign-in, and
// the wipe of it all at sign-out.
import { state } from '../model/state.js';
import { kv } from '../model/kv-store.js';
import { blankBrand, copyRecordData } from '../model/record.js';
import {
  BRAND_NUDGE_DISMISSED_KEY, LEGACY_SHEET_KEY, RETIRED_DATA_KEYS, SHEET_SLOT_PREFIX, save, saveAppState,
} from '../model/storage.js';
import { REGISTRY_KEY_PREFIX } from '../model/registry.js';
import { IMAGE_KEY_PREFIX } from '../model/stored-images.js';
import { LIBRARY_KEYS, replaceStoredLibrary, storeAccountEntries } from '../model/library/library-store.js';
import { forgetSession } from './supabase-client.js';
import { CloudService } from './cloud-service.js';
import { BRAND_ID, forgetAllChanges, pendingIds } from './cloud-outbox.js';
import { mergePulled } from './pull-merge.js';
import { brandRow, contactRow, entriesFromRows, locationRow } from './cloud-rows.js';
import { selectOwnRows, upsertRows } from './row-requests.js';

const hasText = (value) => typeof value === 'string' && value.trim() !== '';

export function snapshotLocalData() {
  if (state.app.account?.hasSignedInBefore) return { brand: null, contactsDB: [], locationsDB: [] };
  const brand = state.data.brand;
  return {
    brand: brand && (hasText(brand.companyName) || brand.logo) ? copyRecordData(brand) : null,
    contactsDB: (state.data.contactsDB ?? []).filter((c) => hasText(c.name) || hasText(c.phone) || hasText(c.email)),
    locationsDB: (state.data.locationsDB ?? []).filter((l) => hasText(l.name) || hasText(l.address)),
  };
}

export function hasLocalDataWorthImporting(snapshot) {
  return Boolean(snapshot.brand) || snapshot.contactsDB.length > 0 || snapshot.locationsDB.length > 0;
}

export function replaceWithBlankAccountData() {
  state.data.brand = blankBrand();
  for (const kind of Object.keys(LIBRARY_KEYS)) replaceStoredLibrary(state.data, kind, []);
}

// Brand, then contacts, then locations; what was reached stays when a later
// pull fails.
export async function pullAccountData(client, userId) {
  try {
    const brand = await client.from('brand_profiles').select('blob').eq('user_id', userId).maybeSingle();
    if (brand.error) throw brand.error;
    if (brand.data?.blob) {
      state.data.brand = { ...blankBrand(), ...brand.data.blob };
      state.app.brandProfile = copyRecordData(state.data.brand);
      saveAppState();
    }
    for (const kind of Object.keys(LIBRARY_KEYS)) {
      replaceStoredLibrary(state.data, kind, entriesFromRows(await selectOwnRows(client, kind, 'blob', userId)));
    }
  } catch (err) {
    console.warn('afterAuthSuccess cloud pull failed', err);
  }
  save();
}

const _now = () => new Date().toISOString();

export async function importLocalDataToAccount(client, userId, snapshot) {
  try {
    if (snapshot.brand) {
      state.data.brand = { ...state.data.brand, ...snapshot.brand };
      state.app.brandProfile = copyRecordData(state.data.brand);
      saveAppState();
      const { error } = await client.from('brand_profiles').upsert(brandRow(userId, state.data.brand, _now()), { onConflict: 'user_id' });
      if (error) throw error;
    }
    state.data.contactsDB = [...state.data.contactsDB, ...snapshot.contactsDB];
    state.data.locationsDB = [...state.data.locationsDB, ...snapshot.locationsDB];
    storeAccountEntries('contacts', snapshot.contactsDB);
    storeAccountEntries('locations', snapshot.locationsDB);
    save();
    const uploads = [
      ['contacts', snapshot.contactsDB.filter((c) => c.id).map((c) => contactRow(userId, c, _now()))],
      ['locations', snapshot.locationsDB.filter((l) => l.id).map((l) => locationRow(userId, l, _now()))],
    ];
    for (const [table, rows] of uploads) await upsertRows(client, table, rows, 'user_id,client_id');
  } catch (err) {
    console.warn('importLocalDataToAccount failed', err);
  }
}

// A restored session's start: the account's brand, unless the device still
// owes it a newer one, and the libraries merged by id.
export async function pullAtStartUp() {
  try {
    if (!pendingIds('brand').has(BRAND_ID)) {
      const row = await CloudService.pullBrandProfile();
      if (row?.blob && typeof row.blob === 'object') {
        state.data.brand = { ...blankBrand(), ...row.blob };
        state.app.brandProfile = copyRecordData(state.data.brand);
        saveAppState();
      }
    }
    for (const [kind, pull] of [['contacts', CloudService.pullContacts], ['locations', CloudService.pullLocations]]) {
      const pulled = await pull();
      if (!pulled.length) continue;
      const list = LIBRARY_KEYS[kind].list;
      const { merged, taken } = mergePulled(state.data[list], pulled, pendingIds(kind));
      state.data[list] = merged;
      storeAccountEntries(kind, taken);
    }
    save();
  } catch (err) {
    console.warn('initial cloud pull failed', err);
  }
}

function _tolerant(step, name) {
  try {
    step();
  } catch (err) {
    console.warn(`wipeAccountData: ${name} failed`, err);
  }
}

export function wipeAccountData() {
  _tolerant(() => {
    const doomed = kv.keys().filter((key) => [SHEET_SLOT_PREFIX, REGISTRY_KEY_PREFIX, IMAGE_KEY_PREFIX].some((prefix) => key.startsWith(prefix)));
    for (const key of [...doomed, BRAND_NUDGE_DISMISSED_KEY, LEGACY_SHEET_KEY, ...RETIRED_DATA_KEYS]) {
      kv.removeItem(key);
    }
    forgetSession();
    forgetAllChanges();
  }, 'store');
  _tolerant(() => {
    const app = state.app;
    app.brandProfile = null;
    app.openSheets = [];
    app.activeSheetId = null;
    app.account = { ...app.account, user: null };
    delete app.skippedAuth;
    saveAppState();
  }, 'app record');
  _tolerant(() => {
    replaceWithBlankAccountData();
    Object.assign(state.data, { crew: [], cast: [], attachments: [] });
  }, 'sheet');
}
