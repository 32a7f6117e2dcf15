import { test } from 'node:test';
import assert from 'node:assert/strict';
import { composeAccommodation } from '../../../editor/output/compose/accommodation.js';
import { sheet, tableRows, textOf } from './sheet-html.js';

test('accommodation prints only when switched on, as a table or the message', () => {
  const data = sheet();
  assert.equal(composeAccommodation(data), '', 'off on a new sheet');
  data.sections.accommodation = true;
  assert.equal(textOf(composeAccommodation(data)), 'ACCOMMODATIONNo accommodation added yet.');
  data.accommodation = [{ id: 'a_1', name: 'Hotel', address: '1 St', checkIn: 'Mon', checkOut: 'Tue', confirmation: 'X9', guests: 'Ann, Bo' }];
  const html = composeAccommodation(data);
  assert.deepEqual(tableRows(html, 'pdf-cast'), [
    ['PROPERTY', 'ADDRESS', 'CHECK-IN', 'CHECK-OUT', 'CONF #', 'GUESTS'],
    ['Hotel', '1 St', 'Mon', 'Tue', 'X9', 'Ann, Bo'],
  ]);
  assert.match(html, /<table class="pdf-cast" style="margin-top:6px">.*<td><b>Hotel<\/b><\/td>/);
  data.accommodation = undefined;
  assert.match(composeAccommodation(data), /No accommodation added yet/);
});
