// Day operations on a call sheet record. Everything else refers to days by
// id (locations, per-day entries, meals), so only `days` fixes their order.
import { blankCsLocation, blankDay, copyRecordData } from '../record.js';
import { dayLocs } from '../accessors.js';
import { ID_PREFIX, newId } from '../ids.js';
import { newCrewDayEntry, refreshCrewCalltimes } from './calltimes.js';

export const LAST_DAY_REFUSAL = 'Need at least one day';

// New days do not impose a shape; the producer adds rows.
export function defaultCalltimes() {
  return [];
}

export function activeDay(data) {
  return data.days.find((day) => day.id === data.activeDayId) ?? null;
}

function _nextDayId(days) {
  return days.reduce((largest, day) => Math.max(largest, Number(day.id) || 0), 0) + 1;
}

function _newDay(data) {
  const id = _nextDayId(data.days);
  return blankDay(id, `Day ${data.days.length + 1}`);
}

// A day id freed by a removal can come back; it must not inherit the old
// day's people or locations.
function _putEveryoneOn(data, day) {
  for (const row of data.crew ?? []) {
    row.days ??= {};
    row.days[day.id] = newCrewDayEntry(row, day);
  }
  for (const row of data.cast ?? []) {
    row.days ??= {};
    row.days[day.id] = { required: true, calltime: '' };
  }
}

export function addDay(data) {
  const day = _newDay(data);
  day.calltimes = defaultCalltimes();
  data.days.push(day);
  data.activeDayId = day.id;
  data.location ??= {};
  data.location[`day${day.id}`] = [blankCsLocation()];
  _putEveryoneOn(data, day);
  return day;
}

function _copyLocation(loc) {
  return { ...copyRecordData(loc), id: newId(ID_PREFIX.sheetLocation) };
}

export function duplicateDay(data, sourceId = data.activeDayId) {
  const source = data.days.find((day) => day.id === sourceId);
  if (!source) return null;
  const copy = {
    ..._newDay(data),
    firstLight: source.firstLight,
    sunrise: source.sunrise,
    sunset: source.sunset,
    lastLight: source.lastLight,
    calltimes: (source.calltimes ?? []).map(({ label, time, location }) => ({ label, time, location })),
  };
  const locations = dayLocs(source.id, data).map(_copyLocation);
  data.days.splice(data.days.indexOf(source) + 1, 0, copy);
  data.location[`day${copy.id}`] = locations;
  _putEveryoneOn(data, copy);
  data.activeDayId = copy.id;
  return copy;
}

export function removeDayConfirmation(day) {
  return {
    title: 'Remove day',
    message: `Remove ${day.label} from the shoot?\n\nThis removes its calltimes, location and any cast call times for that day.`,
    confirmLabel: 'Remove day',
    danger: true,
  };
}

// The removed day's locations, per-day entries and meals stay in the record.
export function removeDay(data, id = data.activeDayId) {
  const index = data.days.findIndex((day) => day.id === id);
  if (index < 0 || data.days.length <= 1) return false;
  data.days.splice(index, 1);
  data.activeDayId = data.days[0].id;
  return true;
}

export function renumberDayLabels(days) {
  days.forEach((day, index) => {
    if (/^day\s+\d+$/i.test(day.label ?? '')) day.label = `Day ${index + 1}`;
  });
}

// A day tab dropped on another tab, before it or (dropAfter) after it.
export function moveDayTab(data, draggedId, targetId, dropAfter) {
  const from = data.days.findIndex((day) => day.id === draggedId);
  const targetIndex = data.days.findIndex((day) => day.id === targetId);
  if (from < 0 || targetIndex < 0 || from === targetIndex) return false;
  const to = targetIndex + (dropAfter ? 1 : 0) - (from < targetIndex ? 1 : 0);
  const [moved] = data.days.splice(from, 1);
  data.days.splice(to, 0, moved);
  renumberDayLabels(data.days);
  return true;
}

export function addCalltime(day) {
  day.calltimes ??= [];
  day.calltimes.push({ label: '', time: '', location: '' });
}

export function removeCalltime(day, index) {
  day.calltimes?.splice(index, 1);
}

// Labels and times drive the crew's proposals; the location does not.
export function setCalltimeField(data, day, index, field, value) {
  const row = day.calltimes?.[index];
  if (!row) return;
  row[field] = value;
  if (field === 'label' || field === 'time') refreshCrewCalltimes(data.crew, day);
}

// The day whose locations the Locations section shows: its own choice while
// that day exists, else the editor's active day, else the first day.
export function activeLocationDay(data) {
  const known = (id) => data.days.some((day) => day.id === id);
  if (!known(data.activeLocationDayId)) data.activeLocationDayId = data.activeDayId ?? data.days[0]?.id;
  return data.days.find((day) => day.id === data.activeLocationDayId) ?? data.days[0] ?? null;
}
