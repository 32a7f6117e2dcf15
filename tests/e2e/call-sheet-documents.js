// Call sheet documents for the end-to-end tests, built on the editor's own
// new-record shape so they open like any saved document.
import { mkdirSync, writeFileSync } from 'node:fs';
import { dirname } from 'node:path';
import { blank } from '../../editor/model/record.js';

export const MAPS_LINK = 'https://maps.google.com/?q=-33.8568,151.2153';

export function callSheetRecord({ title, crewCount = 0, mapsLink = '' }) {
  const record = blank();
  record.id = `cs_1718000000000_${title.replace(/[^a-z0-9]/gi, '').slice(0, 5).toLowerCase()}`;
  record.name = title;
  record.job.title = title;
  record.crew = Array.from({ length: crewCount }, (_, i) => ({
    role: 'Grip',
    name: `Crew Member ${i + 1}`,
    agt: '',
    mobile: `0400 000 ${String(i + 1).padStart(3, '0')}`,
    email: `crew${i + 1}@example.com`,
    days: { 1: { required: true, calltime: '0700' } },
  }));
  Object.assign(record.location.day1[0], { name: 'Pier Four', address: '1 Wharf Road', mapsLink });
  return record;
}

// Written as the editor writes documents: JSON with two-space indentation.
export function writeCallSheet(path, options) {
  mkdirSync(dirname(path), { recursive: true });
  const text = JSON.stringify(callSheetRecord(options), null, 2);
  writeFileSync(path, text);
  return text;
}
