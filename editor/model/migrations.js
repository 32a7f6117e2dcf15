// Loading the legacy sheet slot, and the steps that bring older record shapes
// up to date. Every step recognises the old shape by its structure, leaves
// the current shape alone and may run any number of times.

import { state } from './state.js';
import { kv } from './kv-store.js';
import { storedText, parseStored } from './stored-images.js';
import { ID_PREFIX, newId } from './ids.js';
import {
  DEPARTMENTS,
  INVOICING_KEYS,
  BOILERPLATE_KEYS,
  SECTION_DEFAULTS,
  isRecord,
  layOverBlank,
  fillMissingLists,
  blank,
  blankDept,
  blankEquipment,
  blankInvoicing,
  blankOverrides,
  blankProductionContacts,
  ensureLocationMap,
  locationFromRecord,
} from './record.js';
import { LEGACY_SHEET_KEY, sheetSlotKey, registerSheet, saveAppState } from './storage.js';
import { legacyCallOn } from './accessors.js';
import { newCrewDayEntry } from './rules/calltimes.js';
import { seedLibrariesFromSheet } from './library/merge.js';

export function load() {
  try {
    const raw = kv.getItem(LEGACY_SHEET_KEY);
    if (raw === null) return false;
    const record = layOverBlank(parseStored(raw));
    migrateRecord(record);
    seedLibrariesFromSheet(record);
    registerLegacySheet(record);
    state.data = record;
    return true;
  } catch (err) {
    console.warn('load failed', err);
    return false;
  }
}

// Brings a record of any earlier shape up to the current one, in place. The
// legacy slot and every opened document go through the same steps.
export function migrateRecord(record) {
  fillMissingCollections(record);
  addMissingDepartments(record);
  migrateEquipmentToItems(record);
  completeInvoicing(record);
  completeOverrides(record);
  wrapLocationRecords(record);
  migrateCrewToPerDay(record);
  migrateCastToPerDay(record);
  completeSections(record);
  repairLocationMaps(record);
  return record;
}

function fillMissingCollections(record) {
  fillMissingLists(record);
  if (!Array.isArray(record.days) || record.days.length === 0) record.days = blank().days;
  if (!record.days.some((day) => day?.id === record.activeDayId)) record.activeDayId = record.days[0]?.id;
  if (!isRecord(record.location)) record.location = {};
  if (!isRecord(record.catering)) record.catering = { caterer: '', meals: [] };
  if (!record.activeView) record.activeView = 'callsheet';
  if (!record.contactsFilter) record.contactsFilter = 'all';
}

function addMissingDepartments(record) {
  if (!isRecord(record.equipment)) record.equipment = blankEquipment();
  if (!isRecord(record.productionContacts)) record.productionContacts = blankProductionContacts();
  for (const { key } of DEPARTMENTS) {
    if (!isRecord(record.equipment[key])) record.equipment[key] = blankDept(key);
  }
}

function completeInvoicing(record) {
  const { brand } = record;
  if (!isRecord(brand.invoicing)) brand.invoicing = blankInvoicing('');
  else addAbsentKeys(brand.invoicing, INVOICING_KEYS, '');
}

function completeOverrides(record) {
  if (!isRecord(record.overrides)) record.overrides = blankOverrides();
  const { overrides } = record;
  if (!isRecord(overrides.invoicing)) overrides.invoicing = blankInvoicing(null);
  addAbsentKeys(overrides, BOILERPLATE_KEYS, null);
  addAbsentKeys(overrides.invoicing, INVOICING_KEYS, null);
}

function addAbsentKeys(target, keys, value) {
  for (const key of keys) if (!(key in target)) target[key] = value;
}

function wrapLocationRecords(record) {
  for (const [key, value] of Object.entries(record.location)) {
    if (Array.isArray(value)) continue;
    record.location[key] = isRecord(value) ? [locationFromRecord(value)] : [];
  }
}

function completeSections(record) {
  if (!isRecord(record.sections)) record.sections = { ...SECTION_DEFAULTS };
  addAbsentEntries(record.sections, SECTION_DEFAULTS);
  if (!Array.isArray(record.accommodation)) record.accommodation = [];
  if (!Array.isArray(record.flights)) record.flights = [];
}

function addAbsentEntries(target, defaults) {
  for (const [key, value] of Object.entries(defaults)) if (!(key in target)) target[key] = value;
}

function repairLocationMaps(record) {
  for (const list of Object.values(record.location)) list.forEach(ensureLocationMap);
}

// From here on the sheet loads from its own slot.
function registerLegacySheet(record) {
  if (!Array.isArray(record.attachments)) record.attachments = [];
  if (!record.id) record.id = newId(ID_PREFIX.sheet);
  if (!record.name) record.name = 'Untitled';
  const app = state.app;
  registerSheet(record.id, record.name, app);
  if (!app.activeSheetId) app.activeSheetId = record.id;
  try {
    kv.setItem(sheetSlotKey(record.id), storedText(record));
  } catch {
    // The next save() writes the slot again.
  }
  saveAppState(app);
}

// Older departments kept their gear in fixed fields; current ones list items.
// The old fields stay in the record.
export function migrateEquipmentToItems(record = state.data) {
  const { equipment } = record;
  if (!isRecord(equipment)) return;
  for (const { key } of DEPARTMENTS) completeDept(equipment, key);
  migrateCamera(equipment.camera);
  migrateHardDrives(equipment.hardDrives);
  for (const key of ['lighting', 'grip', 'videoPlayback']) fillFrom(equipment[key], 'notes', equipment[key], 'extra');
  migrateArt(equipment.art);
  migrateUnit(equipment.unit);
  migrateSafetyReport(equipment.safetyReport);
}

function completeDept(equipment, key) {
  if (!isRecord(equipment[key])) equipment[key] = blankDept(key);
  const dept = equipment[key];
  if (!isRecord(dept.leadOverride)) dept.leadOverride = { name: '', phone: '' };
  if (!Array.isArray(dept.items)) dept.items = [];
  addAbsentKeys(dept, ['vendor', 'vendorAddress', 'vendorPhone', 'vendorContact', 'notes'], '');
}

function filled(value) {
  return value !== undefined && value !== null && value !== '';
}

function fillFrom(target, targetKey, source, sourceKey) {
  if (!filled(target[targetKey]) && filled(source[sourceKey])) target[targetKey] = source[sourceKey];
}

function item(label, desc, source = '') {
  return { label, desc, source };
}

function nonBlankLines(text) {
  return String(text ?? '')
    .split(/\r?\n/)
    .map((line) => line.trim())
    .filter((line) => line !== '');
}

const CAMERA_ITEMS = [
  ['body', 'Camera'],
  ['lenses', 'Lenses'],
  ['monitor', 'Monitor'],
  ['filters', 'Filters'],
  ['headLegs', 'Head & Legs'],
];

function migrateCamera(camera) {
  if (camera.items.length === 0) {
    for (const [oldKey, label] of CAMERA_ITEMS) {
      if (filled(camera[oldKey])) camera.items.push(item(label, camera[oldKey]));
    }
  }
  fillFrom(camera, 'vendor', camera, 'rentalHouse');
  fillFrom(camera, 'vendorAddress', camera, 'rentalAddress');
  fillFrom(camera, 'vendorPhone', camera, 'rentalPhone');
  fillFrom(camera, 'vendorContact', camera, 'rentalContact');
}

// "SSD: 2 × 2TB" becomes the item SSD / 2 × 2TB; a line without a label
// before and text after its first colon is a bare description.
function driveLineItem(line) {
  const colon = line.indexOf(':');
  if (colon >= 1 && colon < line.length - 1) return item(line.slice(0, colon).trim(), line.slice(colon + 1).trim());
  return item('', line);
}

function migrateHardDrives(drives) {
  if (drives.items.length === 0) {
    drives.items.push(...nonBlankLines(drives.specs).map(driveLineItem));
    if (filled(drives.delivery)) drives.items.push(item('Delivery', drives.delivery));
  }
  fillFrom(drives, 'vendor', drives, 'supplier');
  fillFrom(drives.leadOverride, 'name', drives, 'contact');
  fillFrom(drives.leadOverride, 'phone', drives, 'contactPhone');
}

function migrateArt(art) {
  if (art.items.length === 0 && filled(art.propsName)) art.items.push(item('Props', art.propsName, art.propsPhone || ''));
}

function migrateUnit(unit) {
  if (unit.items.length === 0 && filled(unit.gearList)) {
    unit.items.push(...nonBlankLines(unit.gearList).map((line) => item('', line)));
  }
}

function migrateSafetyReport(report) {
  fillFrom(report, 'vendor', report, 'provider');
  fillFrom(report.leadOverride, 'name', report, 'contact');
  fillFrom(report.leadOverride, 'phone', report, 'contactPhone');
}

// Everyone goes on every day: the old `req` list is ignored so that an old
// default leaves nobody off a day; the producer unticks days afterwards.
export function migrateCrewToPerDay(record = state.data) {
  for (const row of record.crew) {
    if (isRecord(row.days)) continue;
    row.days = Object.fromEntries(record.days.map((day) => [day.id, newCrewDayEntry(row, day)]));
  }
}

export function migrateCastToPerDay(record = state.data) {
  for (const row of record.cast) {
    if (isRecord(row.days)) continue;
    row.days = Object.fromEntries(
      record.days.map((day) => {
        const calltime = legacyCallOn(row, day.id);
        return [day.id, { required: calltime.trim() !== '', calltime }];
      }),
    );
  }
}
