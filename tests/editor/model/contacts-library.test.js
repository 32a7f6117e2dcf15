import { test } from 'node:test';
import assert from 'node:assert/strict';
import { blank } from '../../../editor/model/record.js';
import {
  blankContact,
  findContactSuggestions,
  getInitials,
  listContacts,
  mergePeopleIntoContacts,
  normPhone,
  updateContactField,
  upsertContactFromRow,
} from '../../../editor/model/library/contacts.js';
import { adoptRemoteLibraryKey, LIBRARY_KEYS, storeLibraryEntries } from '../../../editor/model/library/library-store.js';
import { kv } from '../../../editor/model/kv-store.js';

const entry = (fields) => Object.assign(blankContact(), fields);

test('a phone key and a national number written two ways are one key', () => {
  const cases = [
    ['+61 411 234 567', '0411234567'],
    ['0411 234 567', '0411234567'],
    ['(02) 9555-1234', '0295551234'],
    ['61 2', '612'],
    ['no digits', ''],
    [undefined, ''],
  ];
  for (const [typed, key] of cases) assert.equal(normPhone(typed), key, String(typed));
});

test('opening a sheet merges its people by e-mail, phone key, or name when they have neither', () => {
  const data = blank();
  data.contactsDB = [
    entry({ name: 'Ana Lima', phone: '+61411234567', email: '', role: '' }),
    entry({ name: 'Sam Roe', email: 'sam@old.example' }),
    entry({ name: 'Kim Lo', role: 'Gaffer', category: 'Vendor' }),
  ];
  data.crew = [
    { name: 'A. Lima', mobile: '0411 234 567', email: 'ana@example.com', role: 'DOP' },
    { name: 'Sam Roe', email: 'sam@new.example', role: 'Grip' },
    { name: 'Sam Roe', email: 'SAM@new.example ', role: 'Best boy' },
    { name: 'kim lo', role: 'Sparky' },
    { name: '  ', email: 'blank@example.com' },
  ];
  data.brand.contacts = [{ name: 'Pat Ng', phone: '0400 000 001', role: 'Producer' }];
  const touched = mergePeopleIntoContacts(data);

  const [ana, samOld, kim, samNew, pat] = data.contactsDB;
  assert.equal(data.contactsDB.length, 5);
  assert.deepEqual([ana.name, ana.phone, ana.email, ana.role], ['Ana Lima', '+61411234567', 'ana@example.com', 'DOP'], 'phone tier fills only empty fields');
  assert.equal(samOld.email, 'sam@old.example', 'a different e-mail is another person');
  assert.deepEqual([samNew.email, samNew.role, samNew.department], ['sam@new.example', 'Grip', 'Grip'], 'later people of the pass match earlier new ones');
  assert.deepEqual([kim.role, kim.category], ['Gaffer', 'Vendor'], 'name tier keeps existing values and category');
  assert.deepEqual([pat.category, pat.department, pat.phone], ['Crew', 'Production', '0400 000 001']);
  assert.deepEqual(new Set(touched), new Set([ana, samNew, pat]));
});

test('row sync: short names add nothing, a name links once, growing renames it, and empty row fields keep the library\'s', () => {
  const data = blank();
  const row = { name: 'Jo', role: 'gaffer', mobile: '0400 111 222', email: '', agt: '' };
  assert.equal(upsertContactFromRow(data, 'crew', row), null);
  assert.equal(data.contactsDB.length, 0);

  row.name = 'Jo ';
  assert.equal(upsertContactFromRow(data, 'crew', row), null, 'trimmed name too short');
  row.name = 'Jon';
  const linked = upsertContactFromRow(data, 'crew', row);
  assert.equal(row.contactId, linked.id);
  assert.equal(linked.department, 'Lighting');

  row.name = 'Jon Appleseed';
  row.mobile = '';
  upsertContactFromRow(data, 'crew', row);
  assert.equal(data.contactsDB.length, 1);
  assert.deepEqual([linked.name, linked.phone], ['Jon Appleseed', '0400 111 222']);

  const cast = { name: 'jon appleseed', role: 'Lead' };
  assert.equal(upsertContactFromRow(data, 'cast', cast), linked, 'an unlinked row links by name');
  assert.equal(linked.category, 'Cast', 'the row\'s kind sets the category');

  data.contactsDB = [];
  upsertContactFromRow(data, 'crew', row);
  assert.notEqual(row.contactId, linked.id, 'a dangling link makes a new entry');
});

test('suggestions need two characters, put the hinted category first in name order, and stop at seven', () => {
  const contacts = [
    entry({ name: 'Zed Crew', category: 'Crew', role: 'Runner' }),
    entry({ name: 'Amy Crew', category: 'Crew', company: 'Zeta', role: 'Runner' }),
    entry({ name: 'Zoe Cast', category: 'Cast', role: 'Runner' }),
    entry({ name: '', role: 'Zen' }),
    ...Array.from({ length: 10 }, (_, i) => entry({ name: `Extra ${i}`, department: 'Zebra', category: 'Vendor' })),
  ];
  const names = (query, hint) => findContactSuggestions(contacts, query, hint).map((c) => c.name);
  assert.deepEqual(names('z', 'Crew'), []);
  assert.deepEqual(names(' z ', 'Crew'), [], 'two raw characters, one trimmed');
  assert.deepEqual(names('z c', 'Cast'), []);
  assert.deepEqual(names('crew', 'Cast'), ['Amy Crew', 'Zed Crew']);
  assert.deepEqual(names('ze', 'Crew').slice(0, 3), ['Amy Crew', 'Zed Crew', 'Extra 0'], 'company and department match too');
  assert.equal(names('ze', 'Crew').length, 7);
  assert.deepEqual(names('runner', 'Cast'), ['Zoe Cast', 'Amy Crew', 'Zed Crew'], 'the hinted category first even when it sorts later');
  assert.deepEqual(names('runner'), ['Zed Crew', 'Amy Crew', 'Zoe Cast'], 'without a hint the library order stands');
});

test('the list and the suggestions follow every library write between keystrokes', () => {
  const contacts = [entry({ name: 'Cleo Ng', role: 'Gaffer' }), entry({ name: 'Ana Lima', role: 'Stylist' })];
  const listed = (search = '') => listContacts(contacts, 'all', search).map((c) => c.name);
  const suggested = (query) => findContactSuggestions(contacts, query, 'Crew').map((c) => c.name);
  assert.deepEqual(listed(), ['Ana Lima', 'Cleo Ng']);
  assert.deepEqual(suggested('gaf'), ['Cleo Ng']);

  contacts[1].name = 'Zoë Lima';
  contacts[0].role = 'Key Grip';
  storeLibraryEntries('contacts', [contacts[0], contacts[1]]);
  assert.deepEqual(listed(), ['Cleo Ng', 'Zoë Lima'], 'a rename moves the entry');
  assert.deepEqual(suggested('gaf'), [], 'an edited field is searched as it is now');
  assert.deepEqual(listed('grip'), ['Cleo Ng']);

  contacts.push(entry({ name: 'Ben Roe', role: 'Gaffer' }));
  storeLibraryEntries('contacts', [contacts[2]]);
  assert.deepEqual(listed(), ['Ben Roe', 'Cleo Ng', 'Zoë Lima'], 'a new entry takes its place');
  const key = LIBRARY_KEYS.contacts.prefix + contacts[2].id;
  kv.setItem(key, JSON.stringify({ ...contacts[2], name: 'Aaron Roe', role: 'Runner' }));
  adoptRemoteLibraryKey({ contactsDB: contacts }, key);
  assert.deepEqual(listed(), ['Aaron Roe', 'Cleo Ng', 'Zoë Lima'], 'an entry another window replaced');
  assert.deepEqual(suggested('run'), ['Aaron Roe']);
});

test('a growing search looks among the last results, and a written entry joins them', () => {
  const contacts = [
    entry({ name: 'Ana Lima', category: 'Crew' }),
    entry({ name: 'Anatole Roe', category: 'Cast' }),
    entry({ name: 'Hana Ng', category: 'Crew', role: 'Stylist' }),
  ];
  const listed = (filter, search) => listContacts(contacts, filter, search).map((c) => c.name);
  const typed = [
    ['all', 'an', ['Ana Lima', 'Anatole Roe', 'Hana Ng']],
    ['all', 'ana', ['Ana Lima', 'Anatole Roe', 'Hana Ng']],
    ['all', 'anat', ['Anatole Roe']],
    ['all', 'ana', ['Ana Lima', 'Anatole Roe', 'Hana Ng'], 'a shorter query looks at everyone again'],
    ['Crew', 'ana', ['Ana Lima', 'Hana Ng']],
    ['all', 'ana ', ['Ana Lima', 'Anatole Roe', 'Hana Ng'], 'another filter is another search; spaces around are trimmed'],
    ['Crew', 'ana', ['Ana Lima', 'Hana Ng']],
    ['Crew', 'a styl', []],
    ['Crew', 'styl', ['Hana Ng']],
  ];
  for (const [filter, search, names, why] of typed) assert.deepEqual(listed(filter, search), names, why ?? `${filter} "${search}"`);

  listed('all', 'zo');
  contacts[0].name = 'Zoë Lima';
  storeLibraryEntries('contacts', [contacts[0]]);
  assert.deepEqual(listed('all', 'zoë'), ['Zoë Lima']);
});

test('initials take the first and last words', () => {
  const cases = [['', '?'], ['   ', '?'], ['cher', 'C'], ['mary anne  smith', 'MS'], [' élodie durand ', 'ÉD']];
  for (const [name, initials] of cases) assert.equal(getInitials(name), initials, name);
});

test('a role typed in the library takes the vocabulary\'s form for crew and cast, and moves the crew department', () => {
  const data = blank();
  const crew = entry({ category: 'Crew', department: 'Camera' });
  const client = entry({ category: 'Client' });
  data.contactsDB = [crew, client];
  updateContactField(data, crew.id, 'role', 'KEY GRIP');
  assert.equal(crew.department, 'Grip');
  updateContactField(data, client.id, 'role', 'head of MARKETING');
  assert.equal(client.role, 'head of MARKETING');
  assert.equal(updateContactField(data, 'c_missing', 'name', 'x'), false);
});
