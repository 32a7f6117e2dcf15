import { test } from 'node:test';
import assert from 'node:assert/strict';
import { blank, blankCsLocation } from '../../../editor/model/record.js';
import {
  applyLibraryLocation,
  blankLocation,
  findLocationSuggestions,
  listLocations,
  mergeSheetLocationsIntoLibrary,
  saveSheetLocationToLibrary,
  SHARED_LOCATION_FIELDS,
} from '../../../editor/model/library/locations.js';

const place = (fields) => Object.assign(blankCsLocation(), fields);
const saved = (fields) => Object.assign(blankLocation(), fields);

test('opening a sheet adds each address once, letter case aside but not spaces, and every name-only place', () => {
  const data = blank();
  data.locationsDB = [saved({ address: '1 Pier St' })];
  data.location = {
    day1: [place({ name: 'Pier', address: '1 PIER ST' }), place({ name: 'Warehouse', address: '9 Dock Rd' })],
    day2: place({ name: 'Dock', address: '9 dock rd' }),
    day3: [place({ name: 'Studio' }), place({ address: '1 Pier St ' }), place({})],
    day4: 'not a list',
  };
  const map = { imageUrl: 'data:x', imageWidth: 1, imageHeight: 1, annotations: [] };
  data.location.day1[1].map = map;
  const added = mergeSheetLocationsIntoLibrary(data);
  assert.deepEqual(added.map((e) => e.name || e.address), ['Warehouse', 'Studio', '1 Pier St ']);
  assert.match(added[0].id, /^l_/);
  assert.notEqual(added[0].id, data.location.day1[1].id);
  assert.deepEqual(added[0].map, map, 'the sheet location\'s other fields travel along');
  added[0].map.annotations.push({ id: 'a1' });
  assert.deepEqual(map.annotations, [], 'the entry\'s map is its own');
  assert.equal(mergeSheetLocationsIntoLibrary(data).map((e) => e.name).join(), 'Studio', 'a name-only place is added again');
});

test('suggestions: two characters, name, address or contact, most used first, seven at most', () => {
  const library = [
    saved({ name: 'Beach', address: 'Shore Rd', usedCount: 1 }),
    saved({ name: 'Studio B', contact: 'Rhonda', usedCount: 5 }),
    saved({ contact: 'Rhonda' }),
    ...Array.from({ length: 9 }, (_, i) => saved({ name: `Rh ${i}` })),
  ];
  const names = (query) => findLocationSuggestions(library, query).map((e) => e.name);
  assert.deepEqual(names('r'), []);
  assert.deepEqual(names('rhond'), ['Studio B'], 'a contact matches; an entry without name or address is left out');
  assert.deepEqual(names('RH').slice(0, 3), ['Studio B', 'Rh 0', 'Rh 1']);
  assert.equal(names('rh').length, 7);
  assert.deepEqual(names('shore'), ['Beach']);
});

test('a picked entry overwrites the thirteen fields, keeps the card\'s id and map, and counts a use', () => {
  const card = place({ name: 'Old', address: 'Old St', police: 'Old station' });
  const { id, map } = card;
  const entry = saved({ name: 'New', address: 'New St', usedCount: 2, generalNotes: 'library only' });
  delete entry.firePhone;
  card.firePhone = 'kept when the entry lacks it';
  applyLibraryLocation(card, entry);
  assert.deepEqual([card.name, card.address, card.police], ['New', 'New St', '']);
  assert.equal(card.firePhone, 'kept when the entry lacks it');
  assert.equal(card.id, id);
  assert.equal(card.map, map);
  assert.equal(card.generalNotes, undefined);
  assert.equal(entry.usedCount, 3);
});

test('leaving a card saves a new address once, comparing trimmed and in any case', () => {
  const data = blank();
  data.locationsDB = [saved({ address: '1 Pier St' })];
  assert.equal(saveSheetLocationToLibrary(data, place({ name: 'Pier', address: ' 1 pier st ' })), null);
  assert.equal(saveSheetLocationToLibrary(data, place({ name: 'Name only' })), null);
  assert.equal(saveSheetLocationToLibrary(data, place({ address: '   ' })), null);
  const entry = saveSheetLocationToLibrary(data, place({ name: 'Yard', address: '3 Yard Ln', fire: 'Station 4' }));
  assert.deepEqual([entry.name, entry.fire, entry.usedCount, entry.map], ['Yard', 'Station 4', 1, undefined]);
  assert.deepEqual(Object.keys(entry).filter((k) => SHARED_LOCATION_FIELDS.includes(k)).length, 13);
  assert.equal(data.locationsDB.length, 2);
});

test('the library list searches its fields and sorts by name, else address', () => {
  const library = [saved({ name: 'Zoo' }), saved({ address: 'b Street' }), saved({ name: 'Apple', councilArea: 'Marrickville' })];
  assert.deepEqual(listLocations(library, '').map((e) => e.name || e.address), ['Apple', 'b Street', 'Zoo']);
  assert.deepEqual(listLocations(library, ' MARRICK ').map((e) => e.name), ['Apple']);
});
