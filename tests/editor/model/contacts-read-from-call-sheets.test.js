import { test } from 'node:test';
import assert from 'node:assert/strict';
import { blankContact } from '../../../editor/model/library/contacts.js';
import {
  candidatesFromPages,
  confirmLabel,
  contactsFromCandidates,
  markLibraryDuplicates,
  prettyPhone,
  reviewStatus,
  reviewSubtitle,
  setAllSelected,
  setCandidateSelected,
  sourceProjectFromFileName,
} from '../../../editor/model/library/contact-import.js';

// One page of text items from rows of cells, each cell its own item.
function page(rows) {
  return rows.flatMap((cells, r) => cells.map((str, c) => ({ str, x: 40 + c * 110, y: 800 - r * 18 })));
}

const people = (rows) =>
  candidatesFromPages([page(rows)], 'Shoot').map(({ role, name, phone, email, category }) => ({ role, name, phone, email, category }));

test('rows of a call sheet become people with role, name, phone, e-mail and category', () => {
  const cases = [
    {
      what: 'agent code in the second cell: the name is the third',
      rows: [['Gaffer', 'JOHN SMITH', 'TT', '0412 345 678', 'John.Smith@Example.COM']],
      want: [{ role: 'Gaffer', name: 'John Smith', phone: '0412 345 678', email: 'john.smith@example.com', category: 'Crew' }],
    },
    {
      what: 'TALENT in a crew table is cast',
      rows: [['TALENT', 'Bob Ray', '0413 111 222']],
      want: [{ role: 'Talent', name: 'Bob Ray', phone: '0413 111 222', email: '', category: 'Cast' }],
    },
    {
      what: 'a name-only row is kept under CLIENT, dropped in the default crew section',
      rows: [['Brand Manager', 'Lou Park'], ['CLIENT CONTACTS'], ['Brand Manager', 'Zoe Quinn']],
      want: [{ role: 'Brand Manager', name: 'Zoe Quinn', phone: '', email: '', category: 'Client' }],
    },
    {
      what: 'after ACCOMMODATION only rows with a phone are harvested, until the next banner',
      rows: [
        ['ACCOMMODATION'], ['Hotel', 'Mary Jones'], ['Driver', 'Pat Kay', '0400 222 333'],
        ['CAST & EXTRAS'], ['Lead', 'Ivy Lu'],
      ],
      want: [
        { role: 'Driver', name: 'Pat Kay', phone: '0400 222 333', email: '', category: 'Crew' },
        { role: 'Lead', name: 'Ivy Lu', phone: '', email: '', category: 'Cast' },
      ],
    },
    {
      what: 'a dash role is empty; a bracketed area code stays with the phone',
      rows: [['—', 'Ann Lee', '(02) 9555 0199'], ['Producer', 'Al Roe', '(555) 123-4567']],
      want: [
        { role: '', name: 'Ann Lee', phone: '(02) 9555 0199', email: '', category: 'Crew' },
        { role: 'Producer', name: 'Al Roe', phone: '(555) 123-4567', email: '', category: 'Crew' },
      ],
    },
    {
      what: 'one person in crew and cast, the phone written two ways, is offered once',
      rows: [['Stand-in', 'Kai Mo', '0411 234 567'], ['CAST'], ['Lead', 'Kai Mo', '+61 411 234 567']],
      want: [{ role: 'Stand-in', name: 'Kai Mo', phone: '0411 234 567', email: '', category: 'Crew' }],
    },
    {
      what: 'headings, call times, day markers and short names are not people',
      rows: [
        ['ROLE', 'NAME', 'MOBILE', 'EMAIL'], ['D1,', 'All', 'Runner', '0630', 'Al', '0400 111 222'],
        ['Runner', 'D2', 'Meg Ott', '0700', '0400 333 444'],
      ],
      want: [{ role: 'Runner', name: 'Meg Ott', phone: '0400 333 444', email: '', category: 'Crew' }],
    },
    {
      what: 'department, role, name tables take the role from the second cell',
      rows: [['Camera', 'DOP', 'Jo Bloggs', '0400 000 001'], ['Camera', 'Ross Ng', 'AC', '0400 000 009']],
      want: [
        { role: 'DOP', name: 'Jo Bloggs', phone: '0400 000 001', email: '', category: 'Crew' },
        { role: 'Camera', name: 'Ross Ng', phone: '0400 000 009', email: '', category: 'Crew' },
      ],
    },
    {
      what: 'two tables side by side on shared baselines give one person each',
      rows: [['Gaffer', 'Dee Fox', '0400 000 003', 'dee@fox.tv', 'Grip', 'Sam Diaz', '0400 000 004', 'sam@diaz.tv']],
      want: [
        { role: 'Gaffer', name: 'Dee Fox', phone: '0400 000 003', email: 'dee@fox.tv', category: 'Crew' },
        { role: 'Grip', name: 'Sam Diaz', phone: '0400 000 004', email: 'sam@diaz.tv', category: 'Crew' },
      ],
    },
    {
      what: 'notes after the phone are not a second person',
      rows: [['Gaffer', 'Dee Fox', '0400 000 003', 'Vegetarian', 'Nut allergy']],
      want: [{ role: 'Gaffer', name: 'Dee Fox', phone: '0400 000 003', email: '', category: 'Crew' }],
    },
    {
      what: 'under a role and name heading, crew without a phone are listed; an e-mail on the next line is theirs',
      rows: [['ROLE', 'NAME', 'MOBILE'], ['Focus Puller', 'Kim Ho'], ['Art Director', 'Rue Vale', '0400 555 666'], ['rue@vale.com']],
      want: [
        { role: 'Focus Puller', name: 'Kim Ho', phone: '', email: '', category: 'Crew' },
        { role: 'Art Director', name: 'Rue Vale', phone: '0400 555 666', email: 'rue@vale.com', category: 'Crew' },
      ],
    },
    {
      what: 'a place with a phone is not a continuation of the person above',
      rows: [['Runner', 'Meg Ott'], ['Nearest hospital', '02 9999 0000']],
      want: [],
    },
  ];
  for (const { what, rows, want } of cases) assert.deepEqual(people(rows), want, what);
});

test('a table set as one text run per line splits its cells at wide gaps', () => {
  const items = [{ str: 'Sound Recordist   LEE WONG    0400 777 888   lee@wong.net', x: 40, y: 700 }];
  assert.deepEqual(
    candidatesFromPages([items], 'P').map(({ role, name, phone, email }) => ({ role, name, phone, email })),
    [{ role: 'Sound Recordist', name: 'Lee Wong', phone: '0400 777 888', email: 'lee@wong.net' }],
  );
});

test('a word the PDF split at a ligature is read as one word', () => {
  const items = [
    { str: 'Stylist', x: 40, y: 700, width: 40, height: 10 },
    { str: 'Gri', x: 150, y: 700, width: 15, height: 10 },
    { str: 'ﬃ', x: 165, y: 700.5, width: 8, height: 10 },
    { str: 'n Shaw', x: 173, y: 700, width: 30, height: 10 },
    { str: '0400 999 000', x: 260, y: 700, width: 60, height: 10 },
  ];
  assert.equal(candidatesFromPages([items], 'P')[0]?.name, 'Griffin Shaw');
});

test('the project tag is the file name without its version, state, date and "call sheet"', () => {
  const cases = [
    ['Harbour Lights_v3.pdf', 'Harbour Lights'],
    ['Harbour Lights_FINAL.pdf', 'Harbour Lights'],
    ['Harbour Lights - 2025-04-23 Call Sheet.pdf', 'Harbour Lights'],
    ['Harbour Lights sign-off.PDF', 'Harbour Lights'],
    ['.pdf', 'Imported'],
  ];
  for (const [file, project] of cases) assert.equal(sourceProjectFromFileName(file), project, file);
});

test('a phone is shown as the row spells it, else as its digits', () => {
  assert.equal(prettyPhone('+61411234567', 'Lead | +61 411 234 567 | x'), '+61 411 234 567');
  assert.equal(prettyPhone('0295550199', 'A | (02) 9555-0199. | b'), '(02) 9555-0199');
  assert.equal(prettyPhone('0295550199', 'nothing here'), '0295550199');
});

test('people the library holds are marked by phone key or e-mail and can never be ticked', () => {
  const library = [
    Object.assign(blankContact(), { name: 'Kai Mohan', phone: '0411234567' }),
    Object.assign(blankContact(), { name: 'Dee Fox', email: 'DEE@fox.tv ' }),
  ];
  const candidates = markLibraryDuplicates(
    candidatesFromPages(
      [page([['Lead', 'Kai Mo', '+61 411 234 567'], ['Gaffer', 'Dee Fox', 'dee@fox.tv'], ['Grip', 'Sam Diaz', '0400 000 004']])],
      'Shoot',
    ),
    library,
  );
  assert.deepEqual(candidates.map(reviewStatus), ['In Library as “Kai Mohan”', 'In Library', 'New']);
  assert.equal(reviewSubtitle(candidates), 'Found 3 contacts — 1 new, 2 already in your Library.');
  setAllSelected(candidates, true);
  setCandidateSelected(candidates, 0, true);
  assert.deepEqual(candidates.map((c) => c.selected), [false, false, true]);
  assert.equal(confirmLabel(candidates), 'Add 1 to Library');
  setAllSelected(candidates, false);
  assert.equal(confirmLabel(candidates), 'Add to Library');
});

test('confirmed people become library entries with their category, department and project', () => {
  const candidates = candidatesFromPages([page([['Gaffer', 'Dee Fox', 'dee@fox.tv'], ['CLIENT'], ['Marketing Lead', 'Zoe Quinn']])], 'Harbour');
  const entries = contactsFromCandidates(candidates);
  assert.deepEqual(
    entries.map(({ name, role, category, department, sourceProject, email }) => ({ name, role, category, department, sourceProject, email })),
    [
      { name: 'Dee Fox', role: 'Gaffer', category: 'Crew', department: 'Lighting', sourceProject: 'Harbour', email: 'dee@fox.tv' },
      { name: 'Zoe Quinn', role: 'Marketing Lead', category: 'Client', department: '', sourceProject: 'Harbour', email: '' },
    ],
  );
  assert.ok(entries.every((entry) => entry.id));
});
