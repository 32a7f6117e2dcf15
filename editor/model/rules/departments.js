// The equipment departments and pseudo-departments: which go on the sheet,
// their view flags, and the leads the editor finds for them among the crew.
// The flags are view state kept in the record; absent means on and unfolded.
import { blankDept, blankEquipment, isRecord } from '../record.js';
import { DEPT_LEAD_PATTERNS, findAllCrewByRole, findCrewByRole } from './roles.js';

export const PSEUDO_DEPARTMENTS = Object.freeze(
  [
    { key: 'post', title: 'Post house' },
    { key: 'insurance', title: 'Insurance' },
    { key: 'productionContacts', title: 'Production contacts' },
  ].map(Object.freeze),
);

export const NO_LEAD_NOTE = 'No matching crew member — add one in the Crew section, or set a manual lead below.';

export function isDeptEnabled(data, key) {
  return data.equipment?.[key]?._enabled !== false;
}

export function isPseudoDeptEnabled(data, key) {
  return data._equipExtra?.[key]?._enabled !== false;
}

export function isDeptCollapsed(data, key) {
  return data.equipment?.[key]?._collapsed === true;
}

export function isPseudoDeptCollapsed(data, key) {
  return data._equipExtra?.[key]?._collapsed === true;
}

// A record without departments gets those of a new sheet.
export function ensureDept(data, key) {
  if (!isRecord(data.equipment)) data.equipment = blankEquipment();
  if (!isRecord(data.equipment[key])) data.equipment[key] = blankDept(key);
  return data.equipment[key];
}

export function ensurePseudoDeptFlags(data, key) {
  if (!isRecord(data._equipExtra)) data._equipExtra = {};
  if (!isRecord(data._equipExtra[key])) data._equipExtra[key] = { _collapsed: false, _enabled: true };
  return data._equipExtra[key];
}

export function ensureDeptItems(data, key) {
  const dept = ensureDept(data, key);
  if (!Array.isArray(dept.items)) dept.items = [];
  return dept.items;
}

export function newEqItem() {
  return { label: '', desc: '', source: '' };
}

// The crew rows the editor shows as a department's lead: every match for a
// department that prints every match, else the first.
export function crewLeads(data, cfg) {
  const patterns = DEPT_LEAD_PATTERNS[cfg.key] ?? [];
  if (cfg.lead === 'every') return findAllCrewByRole(data.crew, patterns);
  const row = findCrewByRole(data.crew, patterns);
  return row ? [row] : [];
}

// The lines above a department's lead override: a badge per crew lead, the
// note when a department that looks for a lead finds none, nothing for a
// manual-only department.
export function leadBadges(data, cfg) {
  if (cfg.lead === 'manual') return { badges: [], note: '' };
  const prefix = cfg.lead === 'every' ? 'Auto: ' : 'Auto from crew: ';
  const badges = crewLeads(data, cfg).map(
    (row) => prefix + [row.name ?? '', row.role, row.mobile].filter((part, i) => i === 0 || part).join(' · '),
  );
  return { badges, note: badges.length ? '' : NO_LEAD_NOTE };
}
