// Readers and writers of the per-day parts of the record that understand the
// older shapes as well as the current one. Per-day maps are keyed by the day
// id as decimal text, so the integer 1 and the text "1" name the same day.

import { state } from './state.js';
import { save } from './storage.js';
import { isRecord, blankCsLocation, locationFromRecord } from './record.js';

// A day's locations as readers show them, without writing into the record:
// the single record of older documents as a one-entry list, and a day with
// none as one empty location.
export function readDayLocs(dayId, record = state.data) {
  const stored = isRecord(record.location) ? record.location[`day${dayId}`] : undefined;
  if (Array.isArray(stored) && stored.length > 0) return stored;
  return [isRecord(stored) ? locationFromRecord(stored) : blankCsLocation()];
}

// The same list, stored in the record so that an edit changes it.
export function dayLocs(dayId, record = state.data) {
  const list = readDayLocs(dayId, record);
  if (!isRecord(record.location)) record.location = {};
  record.location[`day${dayId}`] = list;
  return list;
}

// The location list operations save and report whether anything changed;
// redrawing the cards and the preview is the caller's.

export function addDayLoc(dayId) {
  dayLocs(dayId).push(blankCsLocation());
  save();
  return true;
}

// A day always keeps one card: removing its only location resets it instead.
export function removeDayLoc(dayId, locId) {
  const list = dayLocs(dayId);
  const index = list.findIndex((loc) => loc?.id === locId);
  if (index < 0) return false;
  if (list.length === 1) list[0] = blankCsLocation();
  else list.splice(index, 1);
  save();
  return true;
}

export function moveDayLoc(dayId, fromIdx, toIdx) {
  const list = dayLocs(dayId);
  const inRange = (i) => Number.isInteger(i) && i >= 0 && i < list.length;
  if (fromIdx === toIdx || !inRange(fromIdx) || !inRange(toIdx)) return false;
  const [moved] = list.splice(fromIdx, 1);
  list.splice(toIdx, 0, moved);
  save();
  return true;
}

export function updateDayLocField(dayId, locId, field, value) {
  const loc = dayLocs(dayId).find((l) => l?.id === locId);
  if (!loc) return false;
  loc[field] = value;
  save();
  return true;
}

function dayEntry(row, dayId) {
  return isRecord(row.days) && isRecord(row.days[dayId]) ? row.days[dayId] : null;
}

// The call of older cast rows, stored under `call_<day id>`.
export function legacyCallOn(row, dayId) {
  const call = row[`call_${dayId}`];
  return call === undefined || call === null ? '' : String(call);
}

export function ensureDayEntry(row, dayId) {
  if (!isRecord(row.days)) row.days = {};
  if (!isRecord(row.days[dayId])) row.days[dayId] = { required: false, calltime: '' };
  return row.days[dayId];
}

export function isRequiredOn(row, dayId) {
  const entry = dayEntry(row, dayId);
  if (entry) return Boolean(entry.required);
  if (Array.isArray(row.req)) return row.req.some((id) => id === 'all' || String(id) === String(dayId));
  return legacyCallOn(row, dayId) !== '';
}

export function getCalltimeOn(row, dayId) {
  const entry = dayEntry(row, dayId);
  if (entry) return entry.calltime ?? '';
  return legacyCallOn(row, dayId) || row.calltime || '';
}

export function setRequiredOn(row, dayId, required) {
  ensureDayEntry(row, dayId).required = Boolean(required);
  if (Array.isArray(row.req)) syncLegacyReqFromDays(row);
}

export function setCalltimeOn(row, dayId, value) {
  const calltime = value ?? '';
  ensureDayEntry(row, dayId).calltime = calltime;
  const legacyKey = `call_${dayId}`;
  if (legacyKey in row || !row.role) row[legacyKey] = calltime;
}

export function syncLegacyReqFromDays(row, record = state.data) {
  const dayIds = record.days.map((day) => day.id);
  const required = dayIds.filter((id) => isRequiredOn(row, id));
  if (dayIds.length > 0 && required.length === dayIds.length) row.req = ['all'];
  else row.req = required;
  return row.req;
}

export function sectionEnabled(key, record = state.data) {
  const sections = record?.sections;
  if (!isRecord(sections) || !Object.hasOwn(sections, key)) return true;
  return Boolean(sections[key]);
}

// The contacts library as the sheet carries it; the one place that reads it
// for other features.
export function libraryContacts(record = state.data) {
  return Array.isArray(record?.contactsDB) ? record.contactsDB : [];
}
