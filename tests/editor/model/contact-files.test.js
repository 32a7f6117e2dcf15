// The contacts library written to and read from vCard and CSV files, and the
// review of an import against the library.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import ICAL from 'ical.js';
import Papa from 'papaparse';
import { blankContact } from '../../../editor/model/library/contacts.js';
import { contactFileFormats, reviewImportedContacts } from '../../../editor/model/library/contact-files.js';

const files = contactFileFormats({ ICAL, Papa });
const contact = (fields) => Object.assign(blankContact(), fields);
const FILE_FIELDS = [
  'name', 'role', 'company', 'category', 'department', 'phone', 'email', 'agent', 'displayName',
  'abn', 'preferredContact', 'emergencyContact', 'dietary', 'sourceProject', 'notes',
];
const fieldsOf = (entry) => Object.fromEntries(FILE_FIELDS.map((field) => [field, entry[field]]));

const LIBRARY = [
  contact({
    name: 'Zoë Łukasiewicz-Nguyễn',
    role: 'Director of Photography',
    company: 'Ōkami Films; Pty, Ltd',
    category: 'Crew',
    department: 'Camera',
    phone: '+61 411 234 567',
    email: 'zoe@example.com',
    agent: 'TT',
    displayName: 'Zoë',
    abn: '51 824 753 556',
    preferredContact: 'sms',
    emergencyContact: 'Marek — 0400 000 111',
    dietary: 'Vegetarian, nut allergy',
    sourceProject: 'Harbour campaign "Dawn"',
    notes: `Long notes that run well past one line of a vCard file, so the line is folded ${'— 山田太郎 🎬 '.repeat(6)}\nand a second line, with commas; and semicolons.`,
  }),
  contact({ name: '山田 太郎', category: 'Cast', phone: '0422 111 222', preferredContact: 'both' }),
  contact({ name: 'Formula Risk', category: 'Vendor', company: '=HYPERLINK("http://x")', notes: '-2+3', email: 'f@example.com' }),
];

test('vCard and CSV files read back the library they were written from', () => {
  for (const [format, write, read] of [
    ['vCard', files.toVCard, files.fromVCard],
    ['CSV', files.toCsv, files.fromCsv],
  ]) {
    assert.deepEqual(read(write(LIBRARY)).map(fieldsOf), LIBRARY.map(fieldsOf), format);
  }
});

test('a vCard file is 4.0 with folded lines of at most 75 octets, and a CSV file disarms spreadsheet formulas', () => {
  const card = files.toVCard(LIBRARY);
  assert.match(card, /^BEGIN:VCARD\r\nVERSION:4\.0\r\nFN:Zoë Łukasiewicz-Nguyễn\r\n/);
  const lines = card.split('\r\n');
  assert.ok(lines.some((line) => line.startsWith(' ')), 'the long note is folded');
  for (const line of lines) assert.ok(Buffer.byteLength(line.replace(/^ /, '')) <= 75, line);

  const csv = files.toCsv(LIBRARY);
  assert.match(csv, /'=HYPERLINK/);
  assert.match(csv, /"'-2\+3"/);
  assert.match(csv, /,\+61 411 234 567,/, 'a phone number stays a phone number');
});

test('cards from phones and mail programs: 3.0, folded, a name only in N, several numbers, unknown categories', () => {
  const written = [
    'BEGIN:VCARD',
    'VERSION:3.0',
    'N:Ngô;Bảo;;;',
    'TEL;TYPE=WORK:+61 2 9000 0000',
    'TEL;TYPE=CELL:0433 99',
    ' 9 888',
    'EMAIL;TYPE=INTERNET:bao@exa',
    ' mple.com',
    'CATEGORIES:Friends,Client',
    'END:VCARD',
    'BEGIN:VCARD',
    'VERSION:4.0',
    'FN:Ana Lima',
    'TEL;VALUE=uri;TYPE="voice,cell":tel:+61-411-234-567',
    'ORG:Lima Studio;Accounts',
    'END:VCARD',
    'BEGIN:VCARD',
    'VERSION:4.0',
    'FN:',
    'END:VCARD',
  ].join('\r\n');
  assert.deepEqual(
    files.fromVCard(written).map(({ name, phone, email, category, company, department }) => ({ name, phone, email, category, company, department })),
    [
      { name: 'Bảo Ngô', phone: '0433 999 888', email: 'bao@example.com', category: 'Client', company: '', department: '' },
      { name: 'Ana Lima', phone: '+61-411-234-567', email: '', category: 'Crew', company: 'Lima Studio', department: '' },
    ],
  );
});

test('CSV from other programs: their headers, first and last names, blank rows and unknown choices', () => {
  const written = 'First Name,Last Name,E-mail Address,Mobile Phone,Job Title,Category\r\nBảo,Ngô,bao@example.com,0433 999 888,Gaffer,Friends\r\n,,,,,\r\n';
  assert.deepEqual(
    files.fromCsv(written).map(({ name, email, phone, role, category }) => ({ name, email, phone, role, category })),
    [{ name: 'Bảo Ngô', email: 'bao@example.com', phone: '0433 999 888', role: 'Gaffer', category: 'Crew' }],
  );
});

test('an import is reviewed against the library as the merge knows people: e-mail, else phone key, else a name alone', () => {
  const library = [
    contact({ name: 'Ana Lima', phone: '0411 234 567' }),
    contact({ name: 'Sam Lee', email: 'sam@example.com' }),
    contact({ name: 'Kim Ode' }),
  ];
  const incoming = [
    ['Ana L.', { phone: '+61411234567' }, library[0]],
    ['Samuel Lee', { email: 'SAM@example.com ' }, library[1]],
    ['Kim Ode', {}, library[2]],
    ['Kim Ode', { email: 'kim@elsewhere.com' }, null],
    ['New Person', { phone: '0499 000 000' }, null],
    ['Repeated Person', { phone: '0499000000' }, 'New Person'],
  ];
  const review = reviewImportedContacts(library, incoming.map(([name, fields]) => contact({ name, ...fields })));
  assert.deepEqual(
    review.map(({ name, duplicate, existingName, selected }) => [name, duplicate ? existingName : null, selected]),
    incoming.map(([name, , duplicate]) => [name, typeof duplicate === 'string' ? duplicate : duplicate?.name ?? null, !duplicate]),
  );
});
