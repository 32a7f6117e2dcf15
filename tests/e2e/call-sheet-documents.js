// Call sheet documents for the end-to-end tests, built on the editor's own
// new-record shape so they open like any saved document.
import { mkdirSync, writeFileSync } from 'node:fs';
import { dirname } from 'node:path';
import { blank, blankCsLocation, blankDay } from '../../editor/model/record.js';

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

// A logo the preview has to load before it knows its height.
const LOGO = `data:image/svg+xml;base64,${Buffer.from(
  '<svg xmlns="http://www.w3.org/2000/svg" width="440" height="112"><rect width="440" height="112" fill="#16264A"/></svg>',
).toString('base64')}`;

const ROLES = ['Director', 'DOP', '1st AC', 'Gaffer', 'Key Grip', 'Art Director', 'Stylist', 'Hair & Make Up', 'Unit Manager', 'Runner'];
const FIRST_NAMES = ['Sofia', 'Finn', 'Effie', 'Raffaella', 'Griffin', 'Fiona', 'Joaquín', 'Aoife', 'Officer', 'Taffy'];
const PROSE =
  'Crew are asked to finish each day by leaving the office and floor as they found them, with fire exits kept clear ' +
  'and the fluffy offcuts of staffing paperwork filed. ';

const person = (i, prefix, days) => ({
  role: ROLES[i % ROLES.length],
  name: `${FIRST_NAMES[i % FIRST_NAMES.length]} ${prefix} ${i + 1}`,
  agt: i % 4 ? '' : 'Y',
  mobile: `04${String(10 + (i % 89)).padStart(2, '0')} ${String(100 + i).padStart(3, '0')} ${String(200 + i).padStart(3, '0')}`,
  email: `${FIRST_NAMES[i % FIRST_NAMES.length].toLowerCase()}.${prefix.toLowerCase()}${i + 1}@office-staff.example`,
  days: Object.fromEntries(days.map(({ id }) => [String(id), { required: (i + id) % 5 !== 0, calltime: id % 2 ? '7:30am' : '' }])),
});

function dayWithLocations(record, id, count) {
  const day = { ...blankDay(id, `Day ${id}`), date: `Tue ${id + 10} June`, firstLight: '6:20am', sunrise: '6:55am', sunset: '4:58pm', lastLight: '5:25pm' };
  day.calltimes = ['Crew call', 'HMU', 'Talent', 'Breakfast', 'Lunch', 'Est Wrap'].map((label, i) => ({ label, time: `${6 + i}:00am`, location: 'Unit base, Staffield Oval' }));
  record.location[`day${id}`] = Array.from({ length: count }, (_, n) => ({
    ...blankCsLocation(),
    name: `Griffith Office Block ${n + 1}`,
    address: `${n + 12} Office Lane, Staffield`,
    contact: 'Site manager Effie',
    contactPhone: `02 9${id}${n}1 4${n}22`,
    mapsLink: `https://maps.example/site-${id}-${n}`,
    parkingEss: 'Trucks on Fifth Avenue',
    parkingNon: 'Staffield public car park',
    police: 'Staffield Police',
    policePhone: '02 9365 9699',
    hospital: 'Fitzroy Hospital',
    hospitalPhone: '02 8382 1111',
  }));
  return day;
}

// Ten pages or so of a real job: many crew and cast, several locations a
// day, long policies and a long invoicing section at the end.
export function longSheetRecord() {
  const record = blank();
  record.id = 'cs_1718000000000_long1';
  record.name = 'Office Affairs';
  record.job = { number: 'J-4471', title: 'Office Affairs', product: 'Fiffany Staffing', duration: '3 x 30s' };
  record.client = { name: 'Fiffany Staffing', contacts: [{ role: 'Brand manager', name: 'Sofia Ruffo', phone: '0412 555 019', email: 'sofia@fiffany.example' }] };
  record.agency = { name: 'Offield Agency', address: '12 Harbour St, Sydney', contacts: [] };
  Object.assign(record.brand, {
    logo: LOGO,
    companyName: 'Northlight Films',
    address: '4 Studio Lane, Sydney',
    phone: '02 9000 0000',
    contacts: [{ role: 'EP', name: 'Griffin Shaw', phone: '0400 111 222' }],
    sustainability: PROSE.repeat(6),
    confidentiality: PROSE.repeat(5),
    safety: PROSE.repeat(8),
  });
  Object.assign(record.brand.invoicing, {
    headerNote: 'PLEASE ENSURE YOU INVOICE WITHIN 7 DAYS OF FINAL SHOOT DATE',
    recipientName: 'Accounts Payable',
    recipientEmail: 'invoices@northlight-office.example',
    accountsEmail: 'payroll@northlight-office.example',
    paymentTerms: PROSE.repeat(3),
    paygNotes: PROSE.repeat(3),
    abnNotes: PROSE.repeat(3),
    closingNote: 'Thank you, and see you on the floor.',
    additionalNotes: PROSE.repeat(4),
  });
  record.days = [1, 2, 3].map((id) => dayWithLocations(record, id, 3));
  record.crew = Array.from({ length: 70 }, (_, i) => person(i, 'Crew', record.days));
  record.cast = Array.from({ length: 24 }, (_, i) => ({ ...person(i, 'Cast', record.days), role: `Talent ${i + 1}` }));
  record.agents = [{ name: 'Effie Talent', phone: '0433 444 555', email: 'bookings@effie-talent.example' }];
  return record;
}

// A few blocks taller than a page and words longer than a line: a policy of
// many paragraphs, one day with six locations, a pasted 5,000-character link
// in the notes and a 400-character one in a crew row.
export const LONG_WORD = `https://tracking.example/${'x'.repeat(5000)}`;

export function giantBlocksRecord() {
  const record = blank();
  record.id = 'cs_1718000000000_giant';
  record.name = 'Giant blocks';
  record.job = { number: 'G-1', title: 'Giant blocks', product: 'Affinity', duration: '1 x 60s' };
  Object.assign(record.brand, {
    companyName: 'Northlight Films',
    phone: '02 9000 0000',
    sustainability: Array.from({ length: 14 }, () => PROSE.repeat(3)).join('\n\n'),
  });
  record.brand.invoicing.recipientEmail = 'invoices@northlight-office.example';
  record.brand.invoicing.additionalNotes = `Paste your timesheet link: ${LONG_WORD}`;
  record.days = [dayWithLocations(record, 1, 6)];
  record.location.day1[0].mapsLink = 'tel:+61 400 999 888';
  record.location.day1[1].mapsLink = 'javascript:alert(1)';
  record.location.day1[2].mapsLink = 'mailto:site@office-staff.example';
  record.crew = Array.from({ length: 8 }, (_, i) => person(i, 'Crew', record.days));
  record.crew[3].email = LONG_WORD.slice(0, 400);
  return record;
}
