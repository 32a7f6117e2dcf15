import { test } from 'node:test';
import assert from 'node:assert/strict';
import { composeFlights } from '../../../editor/output/compose/flights.js';
import { sheet, tableRows, textOf } from './sheet-html.js';

test('flights print only when switched on, as a table or the message', () => {
  const data = sheet();
  assert.equal(composeFlights(data), '', 'off on a new sheet');
  data.sections.flights = true;
  assert.equal(textOf(composeFlights(data)), 'FLIGHTSNo flights added yet.');
  data.flights = [{ id: 'f_1', traveller: 'Ann', airline: 'QF', flightNumber: '1', from: 'SYD', to: 'MEL', departs: '0600', arrives: '0730', confirmation: 'ZZ', notes: '' }];
  const html = composeFlights(data);
  assert.deepEqual(tableRows(html, 'pdf-cast'), [
    ['TRAVELLER', 'AIRLINE', 'FLIGHT #', 'FROM', 'TO', 'DEPARTS', 'ARRIVES', 'CONF #'],
    ['Ann', 'QF', '1', 'SYD', 'MEL', '0600', '0730', 'ZZ'],
  ]);
  assert.match(html, /<td><b>Ann<\/b><\/td>/);
});
