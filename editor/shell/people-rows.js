// Crew and cast rows: new rows, and the calls that follow role changes and
// per-day switches.
import { getCalltimeOn, isRequiredOn, setCalltimeOn, setRequiredOn } from '../model/accessors.js';
import { inferCastCalltime, inferCrewCalltime, newCrewDayEntry } from '../model/rules/calltimes.js';

// Rows start on every day; the producer unticks those who are not needed.
export function newCrewRow(days) {
  const row = { role: '', name: '', agt: '', mobile: '', email: '', req: ['all'], calltime: '', days: {} };
  for (const day of days) row.days[day.id] = newCrewDayEntry(row, day);
  return row;
}

export function newCastRow(days) {
  const row = { role: '', name: '', mobile: '', days: {} };
  for (const day of days) row.days[day.id] = { required: true, calltime: '' };
  return row;
}

// A new role means new proposals; they replace the calls of every day the
// person is on, so every later reader sees them.
export function setCrewField(row, field, value, days) {
  row[field] = value;
  if (field !== 'role' && field !== 'department') return;
  for (const day of days) {
    const proposal = isRequiredOn(row, day.id) ? inferCrewCalltime(row, day) : '';
    if (proposal) setCalltimeOn(row, day.id, proposal);
  }
}

// Switched on without a call, crew take the day's proposal, else their call
// on another day they work.
export function toggleCrewRequired(row, dayId, days) {
  toggleRequired(row, dayId, () => inferCrewCalltime(row, dayById(days, dayId)) || callOnAnotherDay(row, dayId, days));
}

// Cast take only the day's cast proposal.
export function toggleCastRequired(row, dayId, days) {
  toggleRequired(row, dayId, () => inferCastCalltime(dayById(days, dayId)));
}

function toggleRequired(row, dayId, proposeCall) {
  const required = !isRequiredOn(row, dayId);
  setRequiredOn(row, dayId, required);
  if (!required) setCalltimeOn(row, dayId, '');
  else if (!getCalltimeOn(row, dayId)) setCalltimeOn(row, dayId, proposeCall());
}

function dayById(days, dayId) {
  return days.find((day) => day.id === dayId) ?? null;
}

function callOnAnotherDay(row, dayId, days) {
  const other = days.find((day) => day.id !== dayId && isRequiredOn(row, day.id) && getCalltimeOn(row, day.id));
  return other ? getCalltimeOn(row, other.id) : '';
}
