import { test } from 'node:test';
import assert from 'node:assert/strict';
import { blank } from '../../../editor/model/record.js';
import { checkDocumentShape } from '../../../editor/model/document-shape.js';
import { DocumentShapeError, prepareDocument } from '../../../editor/model/document-snapshot.js';

// [what, document, the path named in the refusal]
const REFUSED = [
  ['crew as a record', { crew: { ana: { name: 'Ana' } } }, 'document.crew'],
  ['days as a text', { days: 'Monday, Tuesday' }, 'document.days'],
  ['a crew row as a text', { crew: ['Ana'] }, 'document.crew[0]'],
  ['a per-day switch as a text', { crew: [{ name: 'Ana', days: { 1: { required: 'yes', calltime: '' } } }] }, 'document.crew[0].days.1.required'],
  ['a per-day map as a list', { cast: [{ name: 'Bea', days: [true] }] }, 'document.cast[0].days'],
  ['the brand as a list', { brand: [] }, 'document.brand'],
  ['a job field as true', { job: { title: true } }, 'document.job.title'],
  ['a text field as null', { name: null }, 'document.name'],
  ['a day id as a text', { days: [{ id: '1', label: 'Day 1' }] }, 'document.days[0].id'],
  ['two days with one id', { days: [{ id: 1 }, { id: 1 }] }, 'document.days'],
  ['call times as a record', { days: [{ id: 1, calltimes: { label: 'Crew Call' } }] }, 'document.days[0].calltimes'],
  ['a day\'s locations as a number', { location: { day1: 5 } }, 'document.location.day1'],
  ['a location map as a text', { location: { day1: [{ name: 'Pier', map: 'pier.png' }] } }, 'document.location.day1[0].map'],
  ['a section flag as a text', { sections: { cast: 'off' } }, 'document.sections.cast'],
  ['a meal\'s day as a text', { catering: { meals: [{ dayId: 'Day 1', meal: 'Lunch' }] } }, 'document.catering.meals[0].dayId'],
  ['an equipment item as a text', { equipment: { camera: { items: ['Alexa'] } } }, 'document.equipment.camera.items[0]'],
  ['an old department field as a list', { equipment: { unit: { gearList: ['Radios'] } } }, 'document.equipment.unit.gearList'],
  ['the editor width as a text', { splitPos: '640px' }, 'document.splitPos'],
  ['a document that is a list', [blank()], 'document'],
];

test('a document holding a value of the wrong kind is refused, naming the field', () => {
  for (const [what, document, path] of REFUSED) {
    const { problems } = checkDocumentShape(document);
    assert.ok(problems.some((p) => p.startsWith(`${path}:`)), `${what}: ${problems.join(' | ')}`);
    assert.throws(() => prepareDocument(JSON.stringify(document)), DocumentShapeError, what);
  }
});

// [what, document, reading of the prepared record, expected]
const REPAIRED = [
  ['a number where text is expected becomes its text', { name: 7, crew: [{ name: 'Ana', mobile: 400111222 }] }, (r) => [r.name, r.crew[0].mobile], ['7', '400111222']],
  ['a cast call written as a number stays a call', { cast: [{ name: 'Bea', call_1: 815 }] }, (r) => r.cast[0].days[1], { required: true, calltime: '815' }],
  ['a meal count written as a number', { catering: { meals: [{ dayId: 1, meal: 'Lunch', crew: 12 }] } }, (r) => r.catering.meals[0].crew, '12'],
  ['a missing list becomes empty', { client: { name: 'Acme' }, brand: { companyName: 'Us' } }, (r) => [r.client.contacts, r.brand.contacts], [[], []]],
  ['a day\'s single location record becomes a list', { location: { day1: { name: 'Pier' } } }, (r) => [r.location.day1.length, r.location.day1[0].name, r.location.day1[0].map.imageUrl], [1, 'Pier', null]],
  ['a location without a map gets an empty one', { location: { day1: [{ id: 'cl_a', name: 'Pier', map: null }] } }, (r) => r.location.day1[0].map, { imageUrl: null, imageWidth: 0, imageHeight: 0, annotations: [] }],
  ['an empty day list becomes the first day', { days: [] }, (r) => [r.days.length, r.activeDayId], [1, 1]],
  ['a selected day that is gone selects the first day', { days: [{ id: 4, label: 'Day 4' }], activeDayId: 9 }, (r) => r.activeDayId, 4],
];

test('what the migrations can repair is repaired, and the document opens', () => {
  for (const [what, document, read, expected] of REPAIRED) {
    assert.deepEqual(checkDocumentShape(document).problems, [], what);
    assert.deepEqual(read(prepareDocument(JSON.stringify(document))), expected, what);
  }
});

test('a current document passes unchanged and the check leaves its input alone', () => {
  const record = blank();
  record.id = 'cs_1700000000000_abcde';
  record.crew.push({ role: 'Gaffer', name: 'Ana', days: { 1: { required: true, calltime: '0700' } }, shoeSize: 9 });
  record.futureFeature = { nested: [1, 'two', null] };
  record.contactsDB = 'the libraries are replaced on open, so they are not read';
  const input = JSON.parse(JSON.stringify(record));

  const { document, problems } = checkDocumentShape(input);
  assert.deepEqual(problems, []);
  assert.equal(JSON.stringify(document), JSON.stringify(record), 'same keys, same order, same values');
  assert.notEqual(document.crew, input.crew, 'a copy');

  const withNumber = { name: 7 };
  checkDocumentShape(withNumber);
  assert.deepEqual(withNumber, { name: 7 });
});

test('every problem is reported, not only the first', () => {
  const { problems } = checkDocumentShape({ crew: {}, days: 'x', job: { title: false } });
  assert.deepEqual(problems.map((p) => p.split(':')[0]), ['document.crew', 'document.days', 'document.job.title']);
});
