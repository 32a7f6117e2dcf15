import { test } from 'node:test';
import assert from 'node:assert/strict';
import { composeCast as castParts } from '../../../editor/output/compose/cast.js';
import { sectionMarkup, sectionParts } from '../../../editor/output/compose/section-parts.js';
import { sheet, tableRows, topLevelBlocks } from './sheet-html.js';

const composeCast = (data) => sectionMarkup(sectionParts(castParts(data)));

test('cast rows print their own call, else the inferred cast call', () => {
  const data = sheet();
  data.days[0].calltimes = [{ label: 'Agency / Client', time: '0730', location: '' }];
  data.cast = [
    { role: 'Mum', name: 'Kim', mobile: '0411', days: { 1: { required: true, calltime: '' } } },
    { role: 'Kid', name: 'Jo', agt: 'TA', email: 'j@x', days: { 1: { required: true, calltime: '0900' } } },
    { role: 'Dad', name: 'Al', days: { 1: { required: false, calltime: '' } } },
  ];
  const html = composeCast(data);
  assert.deepEqual(topLevelBlocks(html), ['div.pdf-section-head', 'table.pdf-cast']);
  assert.deepEqual(tableRows(html, 'pdf-cast'), [
    ['CAST', 'NAME', 'AGT', 'MOBILE', 'EMAIL', 'D1'],
    ['Mum', 'Kim', '', '0411', '', '0730'],
    ['Kid', 'Jo', 'TA', '', 'j@x', '0900'],
    ['Dad', 'Al', '', '', '', '—'],
  ]);
});

test('cast rows of older documents read their legacy per-day calls', () => {
  const data = sheet();
  data.cast = [{ role: 'Lead', name: 'Sam', call_1: '1000' }, { role: 'Extra', name: 'Lou' }];
  assert.deepEqual(tableRows(composeCast(data), 'pdf-cast').slice(1).map((row) => row[5]), ['1000', '—']);
});

test('no cast prints the message; switched off prints nothing', () => {
  const data = sheet();
  assert.match(composeCast(data), /<td class="pdf-empty" colspan="6">No cast added yet<\/td>/);
  data.sections.cast = false;
  assert.equal(composeCast(data), '');
});
