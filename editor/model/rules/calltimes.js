// Proposed calls read from a day's call-time labels: the crew by role and
// department, the cast by the cast/agency rows.
import { guessDepartment } from './roles.js';

// The label producers give the crew's general call time.
const GENERAL_CALL = 'crew call';

const CREW_RULES = [
  {
    applies: (role, dept) => dept === 'hmu' || /\bhmu\b/.test(role) || /make.?up/.test(role) || role.includes('hair'),
    keywords: ['hmu', 'hair', 'make-up'],
    fallback: [GENERAL_CALL],
  },
  {
    applies: (role, dept) => dept === 'wardrobe' || /wardrobe|stylist|costume/.test(role),
    keywords: ['hmu', 'wardrobe'],
    fallback: [GENERAL_CALL],
  },
  {
    applies: (role, dept) =>
      dept === 'production' ||
      /producer|coordinator|prod assist|runner|line prod/.test(role) ||
      /^pa\b/.test(role) ||
      /pm\b/.test(role),
    keywords: ['unit / production', 'production', 'unit'],
    fallback: [GENERAL_CALL],
  },
  {
    applies: (role) => /director|1st ad|2nd ad|3rd ad/.test(role),
    keywords: ['unit / production', 'production'],
    fallback: [GENERAL_CALL],
  },
  {
    applies: (role, dept) => dept === 'stills' || /photogr|stills/.test(role),
    keywords: ['stills'],
    fallback: [GENERAL_CALL],
  },
  { applies: () => true, keywords: [GENERAL_CALL, 'crew'], fallback: [] },
];

const CAST_KEYWORDS = ['cast call', 'cast'];
const CAST_FALLBACK = ['agency', 'client'];

export function findDayCalltime(day, labelKeywords) {
  if (!day || !Array.isArray(day.calltimes)) return '';
  const keywords = Array.isArray(labelKeywords) ? labelKeywords : [labelKeywords];
  for (const keyword of keywords) {
    const needle = String(keyword).toLowerCase();
    const row = day.calltimes.find((ct) => String(ct?.label ?? '').toLowerCase().includes(needle));
    if (row?.time) return row.time;
  }
  return '';
}

function _proposal(day, keywords, fallback) {
  return findDayCalltime(day, keywords) || findDayCalltime(day, fallback);
}

export function inferCrewCalltime(row, day) {
  if (!day) return '';
  const role = String(row?.role ?? '').toLowerCase();
  const dept = String(row?.department || guessDepartment(row?.role)).toLowerCase();
  const rule = CREW_RULES.find((r) => r.applies(role, dept));
  return _proposal(day, rule.keywords, rule.fallback);
}

export function inferCastCalltime(day) {
  if (!day) return '';
  return _proposal(day, CAST_KEYWORDS, CAST_FALLBACK);
}

// The entry a crew row gets on a day it is newly put on.
export function newCrewDayEntry(row, day) {
  return { required: true, calltime: inferCrewCalltime(row, day) || row.calltime || '' };
}

// Pushes the day's proposals onto every crew member required that day,
// replacing calls typed by hand.
export function refreshCrewCalltimes(crew, day) {
  if (!day) return;
  for (const row of crew ?? []) {
    row.days ??= {};
    row.days[day.id] ??= { required: true, calltime: '' };
    const entry = row.days[day.id];
    if (!entry.required) continue;
    const proposal = inferCrewCalltime(row, day);
    if (proposal) entry.calltime = proposal;
  }
}
