// Start-up's choice of the call sheet record this window edits: a new sheet
// for a window opened by File → New, else the window's own sheet slot, else
// the legacy slot, else a first-run blank sheet.

import { state } from './state.js';
import { adoptStoredLibraries } from './library/library-store.js';
import { kv } from './kv-store.js';
import { ID_PREFIX, newId } from './ids.js';
import { isRecord, blank, blankInvoicing, copyRecordData, layOver, BOILERPLATE_KEYS } from './record.js';
import { registerSheet, forgetSheet } from './registry.js';
import {
  loadAppState,
  loadActiveSheet,
  save,
  saveAppState,
  sheetSlotKey,
  syncBrandProfileToApp,
} from './storage.js';
import { load } from './migrations.js';
import { loadFileState } from './file-state.js';

// Earlier versions seeded this sheet on first launch.
export const SAMPLE_COMPANY_NAME = 'Quellmoor Films';
const SAMPLE_PRODUCT_PATTERN = /sample\s*shoot/i;

// `sheet` and `fresh` are the window's start-up parameters (File → New opens
// a window with its own sheet id and fresh "1").
export function bootRecord({ sheet = null, fresh = null } = {}) {
  const app = loadAppState();
  if (sheet) app.activeSheetId = sheet;
  if (sheet && fresh === '1') {
    startNewWindowSheet(sheet, app);
    adoptStoredLibraries(state.data);
    loadFileState(sheet);
    return { loaded: 'new-window' };
  }
  let loaded = loadActiveSheet() ? 'slot' : load() ? 'legacy' : null;
  if (loaded && isSampleSheet(state.data)) {
    discardSampleSheet(state.data, app);
    loaded = null;
  }
  if (!loaded) {
    startFirstRunSheet(app);
    loaded = 'first-run';
  }
  backfillBrandProfile(app);
  adoptStoredLibraries(state.data);
  loadFileState(state.data.id);
  return { loaded };
}

function startNewWindowSheet(sheetId, app) {
  state.data = { ...blank(), id: sheetId };
  if (isRecord(app.brandProfile)) state.data.brand = brandSeededFromProfile(app.brandProfile);
  registerSheet(sheetId, state.data.name);
  saveAppState(app);
  save();
}

function brandSeededFromProfile(profile) {
  const brand = layOver(state.data.brand, copyRecordData(profile));
  if (!Array.isArray(brand.contacts)) brand.contacts = [];
  if (!isRecord(brand.invoicing)) brand.invoicing = blankInvoicing('');
  return brand;
}

function isSampleSheet(record) {
  return isSampleCompany(record?.brand?.companyName) || SAMPLE_PRODUCT_PATTERN.test(String(record?.job?.product ?? ''));
}

function isSampleCompany(name) {
  return String(name ?? '').toLowerCase() === SAMPLE_COMPANY_NAME.toLowerCase();
}

function discardSampleSheet(record, app) {
  try {
    kv.removeItem(sheetSlotKey(record.id));
  } catch (err) {
    console.warn('[boot] could not remove the sample sheet slot', err);
  }
  app.activeSheetId = null;
  if (isSampleCompany(app.brandProfile?.companyName)) app.brandProfile = null;
  forgetSheet(record.id);
  saveAppState(app);
  state.data = null;
  console.info(`[boot] discarded the old sample sheet ${record.id}; starting a new sheet`);
}

function startFirstRunSheet(app) {
  state.data = { ...blank(), id: newId(ID_PREFIX.sheet) };
  registerSheet(state.data.id, state.data.name);
  app.activeSheetId = state.data.id;
  saveAppState(app);
  save();
}

function backfillBrandProfile(app) {
  const { brand } = state.data;
  const hasContent =
    Boolean(brand?.companyName || brand?.logo) ||
    (Array.isArray(brand?.contacts) && brand.contacts.length > 0) ||
    BOILERPLATE_KEYS.some((key) => Boolean(brand?.[key]));
  if (app.brandProfile === null && hasContent) syncBrandProfileToApp(state.data, app);
}
