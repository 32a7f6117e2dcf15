import { test, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { freshWindow, storedJson } from './fixtures/fresh-window.js';
import { state } from '../../../editor/model/state.js';
import { blank, blankDept, SECTION_DEFAULTS, DEPARTMENTS } from '../../../editor/model/record.js';
import { LEGACY_SHEET_KEY, loadAppState } from '../../../editor/model/storage.js';
import { ACTIVE_SHEET_KEY, registeredSheets } from '../../../editor/model/registry.js';
import { load, migrateEquipmentToItems } from '../../../editor/model/migrations.js';

let backend;
beforeEach(() => {
  backend = freshWindow();
  loadAppState();
});

// A sheet as an early version stored it: no id, sections or overrides, one
// location record per day, crew with `req` and one call, cast with `call_N`.
function oldSheet() {
  return {
    name: 'Old job',
    brand: { companyName: 'Acme', contacts: [], invoicing: { headerNote: 'Pay us' } },
    job: { number: '7', title: '', product: 'Spot', duration: '' },
    days: [
      { id: 1, label: 'Day 1', calltimes: [{ label: 'Crew Call', time: '0700', location: '' }] },
      { id: 2, label: 'Day 2', calltimes: [] },
    ],
    location: {
      day1: { name: 'Studio', address: '1 Long Rd' },
      day2: [{ id: 'cl_kept', name: 'Beach' }],
      day3: 'junk',
    },
    crew: [
      { role: 'Gaffer', name: 'Ana', req: [1], calltime: '0630' },
      { role: 'Runner', name: 'Rob', req: ['all'], calltime: '' },
    ],
    cast: [{ role: 'Mum', name: 'Bea', mobile: '', call_1: '0815', call_2: '  ' }],
  };
}

function loadLegacy(record) {
  backend.setItem(LEGACY_SHEET_KEY, JSON.stringify(record));
  return load();
}

test('an old legacy sheet loads with every step of the chain applied', () => {
  assert.equal(loadLegacy(oldSheet()), true);
  const data = state.data;

  assert.deepEqual(data.crew[0].days, {
    1: { required: true, calltime: '0700' },
    2: { required: true, calltime: '0630' },
  }, 'inferred call first, then the old single call; the old req list is ignored');
  assert.deepEqual(data.crew[1].days, { 1: { required: true, calltime: '0700' }, 2: { required: true, calltime: '' } });
  assert.deepEqual(data.cast[0].days, { 1: { required: true, calltime: '0815' }, 2: { required: false, calltime: '  ' } });

  const [studio] = data.location.day1;
  assert.equal(data.location.day1.length, 1);
  assert.match(studio.id, /^cl_/);
  assert.equal(studio.name, 'Studio');
  assert.equal(studio.address, '1 Long Rd');
  assert.equal(studio.parkingEss, '');
  assert.deepEqual(studio.map, { imageUrl: null, imageWidth: 0, imageHeight: 0, annotations: [] });
  assert.equal(data.location.day2[0].id, 'cl_kept');
  assert.deepEqual(data.location.day2[0].map, studio.map);
  assert.deepEqual(data.location.day3, []);

  assert.deepEqual(data.sections, SECTION_DEFAULTS);
  assert.deepEqual(data.overrides, blank().overrides);
  assert.equal(data.brand.invoicing.headerNote, 'Pay us');
  assert.equal(data.brand.invoicing.additionalNotes, '');
  assert.equal(Object.keys(data.brand.invoicing).length, 9);
  assert.deepEqual(data.accommodation, []);
  assert.deepEqual(data.attachments, []);
  assert.deepEqual(Object.keys(data.equipment), DEPARTMENTS.map((d) => d.key));
});

test('a migrated legacy sheet gets an id, a registry entry and its own slot', () => {
  loadLegacy(oldSheet());
  const { id } = state.data;
  assert.match(id, /^cs_\d+_[0-9a-z]{0,5}$/);
  assert.equal(state.app.activeSheetId, id);
  const registry = registeredSheets();
  assert.deepEqual(registry.map((e) => [e.id, e.name]), [[id, 'Old job']]);
  assert.match(registry[0].lastModified, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
  assert.equal(backend.getItem(ACTIVE_SHEET_KEY), id);
  assert.deepEqual(storedJson(backend, `cs_${id}`), state.data);
});

test('a sheet already in the current shape loads unchanged, however often', () => {
  loadLegacy(oldSheet());
  const migrated = structuredClone(state.data);
  assert.equal(loadLegacy(migrated), true);
  assert.deepEqual(state.data, migrated);

  const current = { ...blank(), id: 'cs_now' };
  assert.equal(loadLegacy(current), true);
  assert.deepEqual(state.data, current);
});

test('missing collections and empty view texts get their new-sheet values', () => {
  loadLegacy({ days: [], location: null, catering: 'x', crew: null, activeView: '', contactsFilter: '',
    equipment: null, productionContacts: undefined, overrides: { safety: 'Mine', invoicing: { headerNote: '' } } });
  const data = state.data;
  assert.deepEqual(data.days, blank().days);
  assert.deepEqual(data.location, {});
  assert.deepEqual(data.catering, { caterer: '', meals: [] });
  assert.deepEqual(data.crew, []);
  assert.equal(data.activeView, 'callsheet');
  assert.equal(data.contactsFilter, 'all');
  assert.equal(data.name, 'Untitled');
  assert.deepEqual(data.productionContacts, { courier: '', taxis: '', weather: '' });
  assert.deepEqual(data.equipment.hmu, blankDept('hmu'));
  assert.equal(data.overrides.safety, 'Mine');
  assert.equal(data.overrides.sustainability, null);
  assert.equal(data.overrides.invoicing.headerNote, '');
  assert.equal(data.overrides.invoicing.closingNote, null);
  assert.ok(!('logo' in data.overrides));
});

test('a sections record keeps its flags and gains the absent ones', () => {
  loadLegacy({ sections: { cast: false, flights: true } });
  assert.deepEqual(state.data.sections, { ...SECTION_DEFAULTS, cast: false, flights: true });
});

test('an unreadable legacy slot loads nothing', (t) => {
  const warn = t.mock.method(console, 'warn', () => {});
  backend.setItem(LEGACY_SHEET_KEY, '{ broken');
  assert.equal(load(), false);
  assert.equal(warn.mock.calls[0].arguments[0], 'load failed');
  freshWindow();
  loadAppState();
  assert.equal(load(), false, 'no legacy slot');
});

function equipmentRecord(equipment) {
  const record = blank();
  record.equipment = equipment;
  migrateEquipmentToItems(record);
  return record.equipment;
}

const item = (label, desc, source = '') => ({ label, desc, source });

test('old camera fields become items and vendor fields', () => {
  const { camera } = equipmentRecord({
    camera: { body: 'Alexa Mini', lenses: 'Primes', monitor: '', headLegs: 'OConnor', rentalHouse: 'Panavision',
      rentalPhone: '02 1234', vendorPhone: '03 9999' },
  });
  assert.deepEqual(camera.items, [item('Camera', 'Alexa Mini'), item('Lenses', 'Primes'), item('Head & Legs', 'OConnor')]);
  assert.equal(camera.vendor, 'Panavision');
  assert.equal(camera.vendorPhone, '03 9999', 'a filled new field wins');
  assert.equal(camera.vendorAddress, '');
  assert.equal(camera.body, 'Alexa Mini', 'old keys stay');
  assert.deepEqual(camera.leadOverride, { name: '', phone: '' });
});

test('old hard-drive lines become labelled items when they hold "label: description"', () => {
  const cases = [
    ['SSD: 2 x 2TB', item('SSD', '2 x 2TB')],
    ['  Shuttle :   4TB RAID  ', item('Shuttle', '4TB RAID')],
    ['Backup: LTO: nightly', item('Backup', 'LTO: nightly')],
    ['Three drives', item('', 'Three drives')],
    [': no label', item('', ': no label')],
    ['Ends with colon:', item('', 'Ends with colon:')],
  ];
  for (const [line, expected] of cases) {
    const { hardDrives } = equipmentRecord({ hardDrives: { specs: line } });
    assert.deepEqual(hardDrives.items, [expected], line);
  }
  const { hardDrives } = equipmentRecord({
    hardDrives: { specs: 'SSD: 2TB\n\n   \r\nSpare', delivery: 'Courier Friday', supplier: 'DataCo', contact: 'Dee',
      contactPhone: '0400' },
  });
  assert.deepEqual(hardDrives.items, [item('SSD', '2TB'), item('', 'Spare'), item('Delivery', 'Courier Friday')]);
  assert.equal(hardDrives.vendor, 'DataCo');
  assert.deepEqual(hardDrives.leadOverride, { name: 'Dee', phone: '0400' });
});

test('the other old department fields move to notes, items and vendor fields', () => {
  const equipment = equipmentRecord({
    lighting: { extra: 'Genny on site' },
    grip: { extra: 'Dolly', notes: 'Kept' },
    art: { propsName: 'Props R Us', propsPhone: '0411' },
    unit: { gearList: ' Radios \n\nEz-ups' },
    safetyReport: { provider: 'SafeCo', contact: 'Sam', contactPhone: '0422', leadOverride: { name: 'Lee', phone: '' } },
  });
  assert.equal(equipment.lighting.notes, 'Genny on site');
  assert.equal(equipment.grip.notes, 'Kept');
  assert.deepEqual(equipment.art.items, [item('Props', 'Props R Us', '0411')]);
  assert.deepEqual(equipment.unit.items, [item('', 'Radios'), item('', 'Ez-ups')]);
  assert.equal(equipment.safetyReport.vendor, 'SafeCo');
  assert.deepEqual(equipment.safetyReport.leadOverride, { name: 'Lee', phone: '0422' });
  assert.deepEqual(equipment.wardrobe, blankDept('wardrobe'), 'a missing department is created');
});

test('departments that already list items are not rebuilt from old fields', () => {
  const kept = [item('Camera', 'Venice')];
  const { camera, unit } = equipmentRecord({
    camera: { items: kept, body: 'Alexa' },
    unit: { items: [item('', 'Vans')], gearList: 'Radios' },
  });
  assert.deepEqual(camera.items, kept);
  assert.deepEqual(unit.items, [item('', 'Vans')]);
  const record = { equipment: undefined };
  migrateEquipmentToItems(record);
  assert.deepEqual(record, { equipment: undefined }, 'nothing happens without equipment');
});
