import { test } from 'node:test';
import assert from 'node:assert/strict';
import { composeCrew as crewParts } from '../../../editor/output/compose/crew.js';
import { sectionMarkup } from '../../../editor/output/compose/section-parts.js';
import { sheet, tableRows, textOf, topLevelBlocks } from './sheet-html.js';

const composeCrew = (data) => sectionMarkup(crewParts(data));

function twoDaySheet() {
  const data = sheet();
  data.days = [
    { id: 1, label: 'Day 1', date: 'Mon 3 May', firstLight: '0540', sunrise: '', sunset: '1750', lastLight: '', calltimes: [{ label: 'Crew call', time: '0700', location: 'Base' }] },
    { id: 2, label: 'Pickups', date: '', firstLight: '', sunrise: '', sunset: '', lastLight: '', calltimes: [] },
  ];
  return data;
}

test('a crew row prints its own call, else the inferred one, and "—" when off', () => {
  const data = twoDaySheet();
  data.crew = [
    { role: 'Gaffer', name: 'Gus', agt: 'AG', mobile: '0400', email: 'g@x', days: { 1: { required: true, calltime: '' }, 2: { required: false, calltime: '' } } },
    { role: 'Grip', name: 'Gia', agt: '', mobile: '', email: '', days: { 1: { required: true, calltime: '0630' }, 2: { required: true, calltime: '' } } },
  ];
  const html = composeCrew(data);
  assert.deepEqual(tableRows(html, 'pdf-crew'), [
    ['CREW', 'NAME', 'AGT', 'MOBILE', 'EMAIL', 'D1', 'D2'],
    ['Gaffer', 'Gus', 'AG', '0400', 'g@x', '0700', '—'],
    ['Grip', 'Gia', '', '', '', '0630', ''],
  ]);
  assert.match(html, /<td class="ct-cell off">—<\/td>/);
  assert.match(html, /<th class="day-col">D2<\/th>/);
});

test('the section\'s blocks: crew, agents and confidentiality when present, then call times', () => {
  const data = twoDaySheet();
  assert.deepEqual(topLevelBlocks(composeCrew(data)), [
    'div.pdf-section-head', 'table.pdf-crew', 'div.pdf-section-head', 'table.pdf-calltimes',
  ]);
  data.agents = [{ name: 'Agency One', phone: '02 1111', email: 'a@one' }];
  data.brand.confidentiality = 'No posting.\nNone.';
  const html = composeCrew(data);
  assert.deepEqual(topLevelBlocks(html), [
    'div.pdf-section-head', 'table.pdf-crew',
    'div.pdf-sub-head', 'table.pdf-crew',
    'div.pdf-sub-head', 'div',
    'div.pdf-section-head', 'table.pdf-calltimes',
  ]);
  assert.match(html, /<td><b>Agency One<\/b><\/td><td>02 1111<\/td><td>a@one<\/td>/);
  assert.match(html, />CONFIDENTIALITY \/ SOCIAL MEDIA ETIQUETTE</);
  assert.match(html, /No posting\.<br>None\./);
  assert.match(html, /<div class="pdf-section-head" style="margin-top:18px">CALLTIMES<\/div>/);

  data.sections.bookingAgents = false;
  data.overrides.confidentiality = '';
  assert.equal(topLevelBlocks(composeCrew(data)).length, 4);
});

test('call times print a day row with the lights that are set, then its rows', () => {
  const html = composeCrew(twoDaySheet());
  assert.deepEqual(tableRows(html, 'pdf-calltimes'), [
    ['DAY 1 — MON 3 MAY FL 0540 / SS 1750'],
    ['Crew call', '0700', 'Base'],
    ['PICKUPS —  '],
  ]);
  assert.match(html, /<td class="day-label" colspan="3">/);
  assert.match(html, /<td class="time">0700<\/td>/);
});

test('without days the tables keep five columns and call times say so', () => {
  const data = sheet({ days: [] });
  const html = composeCrew(data);
  assert.match(html, /<td class="pdf-empty" colspan="5">No crew added yet<\/td>/);
  assert.deepEqual(tableRows(html, 'pdf-crew')[0], ['CREW', 'NAME', 'AGT', 'MOBILE', 'EMAIL']);
  assert.match(textOf(html), /No calltimes added yet$/);
});

test('multi-line values print on one line outside the multi-line fields', () => {
  const data = twoDaySheet();
  data.crew = [{ role: 'Key\nGrip', name: 'A\r\nB', days: { 1: { required: true, calltime: '' } } }];
  assert.match(composeCrew(data), /<td>Key Grip<\/td><td>A B<\/td>/);
});
