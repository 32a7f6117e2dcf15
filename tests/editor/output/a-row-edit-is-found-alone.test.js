import { test } from 'node:test';
import assert from 'node:assert/strict';
import { changedRows, changedTexts, sectionMarkup, sectionParts } from '../../../editor/output/compose/section-parts.js';
import { keyedTable } from '../../../editor/output/compose/blocks.js';
import { composeCrew } from '../../../editor/output/compose/crew.js';
import { composeEquipment } from '../../../editor/output/compose/equipment.js';
import { sheet } from './sheet-html.js';

const table = (key, rows, head = ['NAME']) => keyedTable({ key, cls: key, head: head.map((h) => `<th>${h}</th>`), rows });
const parts = ({ heading = '<div>CREW</div>', crew = ['<tr>a</tr>', '<tr>b</tr>'], cast = ['<tr>c</tr>'], head } = {}) =>
  [heading, table('pdf-crew', crew, head), table('pdf-cast', cast)];

test('only a change to rows of keyed tables, keeping their counts, is patched row by row', () => {
  const cases = [
    ['nothing changed', parts(), []],
    ['one crew row', parts({ crew: ['<tr>a</tr>', '<tr>B</tr>'] }), [{ key: 'pdf-crew', rows: [{ index: 1, html: '<tr>B</tr>' }] }]],
    ['a row in each table', parts({ crew: ['<tr>A</tr>', '<tr>b</tr>'], cast: ['<tr>C</tr>'] }), [
      { key: 'pdf-crew', rows: [{ index: 0, html: '<tr>A</tr>' }] },
      { key: 'pdf-cast', rows: [{ index: 0, html: '<tr>C</tr>' }] },
    ]],
    ['a row added', parts({ crew: ['<tr>a</tr>', '<tr>b</tr>', '<tr>n</tr>'] }), null],
    ['a row removed', parts({ crew: ['<tr>a</tr>'] }), null],
    ['the heading changed', parts({ heading: '<div>TEAM</div>' }), null],
    ['the table head changed', parts({ head: ['NAME', 'D1'] }), null],
    ['a part gone', parts().slice(0, 2), null],
  ];
  for (const [when, now, expected] of cases) assert.deepEqual(changedRows(parts(), now), expected, when);
  assert.equal(changedRows(undefined, parts()), null, 'nothing composed before');
});

test('only a change to the markup texts of a section, its tables alike, is patched part by part', () => {
  const withPolicy = (policy) => [...parts(), policy];
  const cases = [
    ['nothing changed', withPolicy('<div>p</div>'), []],
    ['the heading and the policy', [...parts({ heading: '<div>TEAM</div>' }), '<div>P</div>'], [0, 3]],
    ['the policy gone', withPolicy(''), [3]],
    ['a crew row as well', [...parts({ crew: ['<tr>a</tr>', '<tr>B</tr>'] }), '<div>P</div>'], null],
    ['a row added', [...parts({ crew: ['<tr>a</tr>', '<tr>b</tr>', '<tr>n</tr>'] }), '<div>p</div>'], null],
    ['a text where a table was', ['<div>CREW</div>', '<table></table>', table('pdf-cast', ['<tr>c</tr>']), '<div>p</div>'], null],
    ['a part gone', parts(), null],
  ];
  for (const [when, now, expected] of cases) assert.deepEqual(changedTexts(withPolicy('<div>p</div>'), now), expected, when);
  assert.equal(changedTexts(undefined, parts()), null, 'nothing composed before');
});

test('the parts of the crew section make the same markup as its blocks, with each person a row', () => {
  const data = sheet({ crew: [{ role: 'DOP', name: 'Ana', days: {} }, { role: 'Gaffer', name: 'Bea', days: {} }] });
  const crew = sectionParts(composeCrew(data));
  const people = crew.find((part) => typeof part !== 'string');
  assert.equal(people.key, 'pdf-crew');
  assert.deepEqual(people.rows.map((row) => row.match(/<td>([^<]*)<\/td><td>([^<]*)<\/td>/).slice(1)), [['DOP', 'Ana'], ['Gaffer', 'Bea']]);
  assert.ok(sectionMarkup(crew).includes(`${people.open}${people.rows.join('')}${people.close}`));
  assert.deepEqual(sectionParts('<div>text</div>'), ['<div>text</div>']);
});

test('an equipment item typed in is found alone, in its department\'s table', () => {
  const data = sheet();
  data.equipment.camera.items = [{ label: 'Body', desc: 'Alexa', source: '' }, { label: 'Lenses', desc: 'Primes', source: '' }];
  data.equipment.grip.items = [{ label: 'Dolly', desc: '', source: '' }];
  const before = sectionParts(composeEquipment(data));
  data.equipment.camera.items[1].desc = 'Primes and zooms';
  const [found] = changedRows(before, sectionParts(composeEquipment(data)));
  assert.equal(found.key, 'dept-camera');
  assert.deepEqual(found.rows.map(({ index, html }) => [index, /Primes and zooms/.test(html)]), [[2, true]]);
  data.equipment.grip.items.push({ label: 'Track', desc: '', source: '' });
  assert.equal(changedRows(before, sectionParts(composeEquipment(data))), null, 'an item added patches the section whole');
});
