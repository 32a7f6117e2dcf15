import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  blank,
  blankCsLocation,
  blankDept,
  ensureLocationMap,
  DEPARTMENTS,
  SECTION_DEFAULTS,
} from '../../../editor/model/record.js';
import { newId, ID_PREFIX } from '../../../editor/model/ids.js';

test('a new record holds the top-level keys in document order', () => {
  assert.deepEqual(Object.keys(blank()), [
    'id', 'name', 'attachments', 'brand', 'sections', 'accommodation', 'flights', 'overrides', 'job',
    'client', 'agency', 'days', 'activeDayId', 'location', 'crew', 'cast', 'agents', 'catering', 'post',
    'insurance', 'productionContacts', 'equipment', 'contactsDB', 'locationsDB', 'activeView',
    'selectedContactId', 'selectedLocationId', 'contactsFilter', 'splitPos',
  ]);
  const record = blank();
  assert.deepEqual(Object.keys(record.brand), [
    'logo', 'companyName', 'address', 'phone', 'contacts', 'sustainability', 'confidentiality', 'safety',
    'emailGreeting', 'emailSignOff', 'invoicing',
  ]);
  assert.deepEqual(Object.keys(record.brand.invoicing), [
    'headerNote', 'recipientName', 'recipientEmail', 'accountsEmail', 'paymentTerms', 'paygNotes', 'abnNotes',
    'closingNote', 'additionalNotes',
  ]);
  assert.deepEqual(Object.keys(record.location.day1[0]), [
    'id', 'name', 'address', 'mapsLink', 'contact', 'contactPhone', 'parkingEss', 'parkingNon', 'police',
    'policePhone', 'hospital', 'hospitalPhone', 'fire', 'firePhone', 'map',
  ]);
});

test('a new record holds the new-sheet values', () => {
  const record = blank();
  assert.equal(record.id, null);
  assert.equal(record.name, 'Untitled');
  assert.deepEqual(record.days, [
    { id: 1, label: 'Day 1', date: '', firstLight: '', sunrise: '', sunset: '', lastLight: '', calltimes: [] },
  ]);
  assert.equal(record.activeDayId, 1);
  assert.deepEqual(Object.keys(record.location), ['day1']);
  assert.equal(record.location.day1.length, 1);
  assert.deepEqual(record.sections, SECTION_DEFAULTS);
  assert.equal(record.sections.accommodation, false);
  assert.equal(record.sections.flights, false);
  assert.ok(Object.values(record.brand.invoicing).every((v) => v === ''));
  assert.ok(Object.values(record.overrides.invoicing).every((v) => v === null));
  assert.equal(record.overrides.sustainability, null);
  assert.ok(!('logo' in record.overrides));
  assert.deepEqual(Object.keys(record.equipment), DEPARTMENTS.map((d) => d.key));
  assert.equal(record.equipment.camera.gearCheckDate, '');
  assert.ok(!('gearCheckDate' in record.equipment.hmu));
  assert.deepEqual(record.catering, { caterer: '', meals: [] });
  assert.equal(record.activeView, 'callsheet');
  assert.equal(record.contactsFilter, 'all');
  assert.equal(record.splitPos, null);
});

test('new records share no nested values', () => {
  const a = blank();
  const b = blank();
  a.sections.cast = false;
  a.brand.invoicing.headerNote = 'x';
  a.equipment.camera.items.push({});
  assert.equal(b.sections.cast, true);
  assert.equal(b.brand.invoicing.headerNote, '');
  assert.deepEqual(b.equipment.camera.items, []);
  assert.notEqual(a.location.day1[0].id, b.location.day1[0].id);
});

test('a department record has its fields in order; only the camera has a gear check date', () => {
  assert.deepEqual(Object.keys(blankDept('camera')), [
    'leadOverride', 'extraContacts', 'vendor', 'vendorAddress', 'vendorPhone', 'vendorContact', 'items', 'notes',
    'gearCheckDate',
  ]);
  assert.ok(!('gearCheckDate' in blankDept('art')));
});

test('ids are prefix, milliseconds, "_" and up to N base-36 characters', () => {
  const before = Date.now();
  const id = newId(ID_PREFIX.accommodation, 4);
  const match = /^a_(\d+)_([0-9a-z]{0,4})$/.exec(id);
  assert.ok(match, id);
  assert.ok(Number(match[1]) >= before);
  assert.match(blankCsLocation().id, /^cl_\d+_[0-9a-z]{0,5}$/);
});

test('ensureLocationMap repairs each part of a broken map and leaves a sound one alone', () => {
  const cases = [
    [{ id: 'x' }, { imageUrl: null, imageWidth: 0, imageHeight: 0, annotations: [] }],
    [{ map: 'nonsense' }, { imageUrl: null, imageWidth: 0, imageHeight: 0, annotations: [] }],
    [{ map: { imageUrl: 'data:a', imageWidth: '640', annotations: {} } },
      { imageUrl: 'data:a', imageWidth: 0, annotations: [], imageHeight: 0 }],
    [{ map: { imageUrl: 'data:b', imageWidth: 10, imageHeight: 20, annotations: [{ t: 1 }] } },
      { imageUrl: 'data:b', imageWidth: 10, imageHeight: 20, annotations: [{ t: 1 }] }],
  ];
  for (const [loc, expectedMap] of cases) {
    assert.equal(ensureLocationMap(loc), loc);
    assert.deepEqual(loc.map, expectedMap);
    const once = structuredClone(loc);
    ensureLocationMap(loc);
    assert.deepEqual(loc, once, 'a second call changes nothing');
  }
  assert.equal(ensureLocationMap(null), null);
});
