import { test } from 'node:test';
import assert from 'node:assert/strict';
import { state } from '../../../editor/model/state.js';
import { blank } from '../../../editor/model/record.js';
import { BOUND_FIELDS, readField, setByPath, sheetNameFromJob } from '../../../editor/shell/field-paths.js';

test('writing a path creates the records a document lacks', () => {
  const record = { productionContacts: null, overrides: {} };
  setByPath(record, 'productionContacts.weather', 'Showers');
  setByPath(record, 'overrides.invoicing.headerNote', '');
  setByPath(record, 'job.title', 'Launch');
  assert.deepEqual(record, {
    productionContacts: { weather: 'Showers' },
    overrides: { invoicing: { headerNote: '' } },
    job: { title: 'Launch' },
  });
});

test('the sheet is named after the product, else the title, else Untitled', () => {
  assert.equal(sheetNameFromJob({ product: '  Fizz ', title: 'Launch' }), 'Fizz');
  assert.equal(sheetNameFromJob({ product: '   ', title: ' Launch ' }), 'Launch');
  assert.equal(sheetNameFromJob({ product: '', title: '' }), 'Untitled');
  assert.equal(sheetNameFromJob(undefined), 'Untitled');
});

test('every input id is bound once, and this job\'s copies show the effective text', () => {
  const ids = BOUND_FIELDS.map((f) => f.id);
  assert.equal(new Set(ids).size, ids.length);

  state.data = blank();
  state.data.brand.safety = 'No smoking on set.';
  state.data.brand.invoicing.additionalNotes = '';
  state.data.brand.invoicing.paymentTerms = '30 days';
  state.data.brand.invoicing.closingNote = ' Thanks ';
  const read = (id) => readField(BOUND_FIELDS.find((f) => f.id === id));
  assert.equal(read('cs_brandSafety'), 'No smoking on set.');
  assert.equal(read('invAdditionalNotes'), '30 days\n\nThanks');
  state.data.overrides.safety = '';
  assert.equal(read('cs_brandSafety'), '');
  assert.equal(read('brandSafety'), 'No smoking on set.');
});
