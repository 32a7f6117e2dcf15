// Two windows share one store: each library entry has a key of its own, so
// entries added at the same moment in two windows are both kept.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { freshWindow } from './fixtures/fresh-window.js';
import { blank } from '../../../editor/model/record.js';
import { blankContact } from '../../../editor/model/library/contacts.js';
import {
  adoptRemoteLibraryKey,
  adoptStoredLibraries,
  forgetLibraryEntry,
  LIBRARY_KEYS,
  storeLibraryEntries,
} from '../../../editor/model/library/library-store.js';

const contact = (name, createdAt) => Object.assign(blankContact(), { name, createdAt });
const names = (record) => record.contactsDB.map((c) => c.name);

test('the first window\'s libraries seed the store; later windows take the store\'s, with every window\'s additions', () => {
  freshWindow();
  const first = blank();
  first.contactsDB = [contact('Old friend', 1)];
  adoptStoredLibraries(first);
  assert.deepEqual(names(first), ['Old friend']);

  const [a, b] = [blank(), blank()];
  a.contactsDB = [contact('Stale copy in a sheet', 0)];
  adoptStoredLibraries(a);
  adoptStoredLibraries(b);
  assert.deepEqual(names(a), ['Old friend'], 'the store, not the sheet\'s copy');

  const fromA = contact('Added in A', 2);
  const fromB = contact('Added in B', 3);
  a.contactsDB.push(fromA);
  storeLibraryEntries('contacts', [fromA]);
  b.contactsDB.push(fromB);
  storeLibraryEntries('contacts', [fromB]);
  for (const added of [fromA, fromB]) adoptRemoteLibraryKey(added === fromA ? b : a, LIBRARY_KEYS.contacts.prefix + added.id);
  assert.deepEqual(names(a), ['Old friend', 'Added in A', 'Added in B']);
  assert.deepEqual(names(b), ['Old friend', 'Added in B', 'Added in A']);

  const relaunched = blank();
  adoptStoredLibraries(relaunched);
  assert.deepEqual(names(relaunched), ['Old friend', 'Added in A', 'Added in B']);

  forgetLibraryEntry('contacts', fromA.id);
  assert.deepEqual(adoptRemoteLibraryKey(b, LIBRARY_KEYS.contacts.prefix + fromA.id), { kind: 'contacts', id: fromA.id });
  assert.deepEqual(names(b), ['Old friend', 'Added in B']);
  assert.equal(adoptRemoteLibraryKey(b, 'callsheet_registry_v1_cs_x'), null);
});

test('a relaunch keeps the sheet\'s library order, even for entries made in the same millisecond', () => {
  freshWindow();
  const made = ['Zed', 'Amy', 'Moe', 'Bea'].map((name) => contact(name, 5));
  const seeding = blank();
  seeding.contactsDB = [...made].reverse();
  adoptStoredLibraries(seeding);
  const fromElsewhere = contact('Added in another window', 9);
  storeLibraryEntries('contacts', [fromElsewhere]);

  const relaunched = blank();
  relaunched.contactsDB = structuredClone(made);
  adoptStoredLibraries(relaunched);
  assert.deepEqual(names(relaunched), ['Zed', 'Amy', 'Moe', 'Bea', 'Added in another window']);
});
