import { test } from 'node:test';
import assert from 'node:assert/strict';
import { composeSections, pdfTabsModel } from '../../../editor/output/compose/index.js';
import { sheet, topLevelBlocks } from './sheet-html.js';

const PAGE_IDS = ['page1', 'page2', 'page3', 'page4', 'page5', 'page6', 'page7', 'page8', 'page9'];

test('all nine containers are composed in sheet order; switched-off ones are emptied', () => {
  const data = sheet();
  const sections = composeSections(data);
  assert.deepEqual(sections.map((s) => s.id), PAGE_IDS);
  assert.deepEqual(sections.map((s) => s.html === ''), [false, false, false, false, false, false, false, true, true]);
  assert.equal(sections.filter((s) => s.html.includes('pdf-logo-bar')).length, 1, 'the logo stands once');
  assert.equal(topLevelBlocks(sections[0].html)[0], 'div.pdf-logo-bar');
});

test('tabs list the shown sections and renumber when one is switched off', () => {
  const data = sheet();
  data.sections.cast = false;
  data.sections.flights = true;
  assert.deepEqual(
    pdfTabsModel(data).map(({ section, position, label }) => `${section}:${position}. ${label}`),
    ['1:1. Production', '2:2. Crew + Calltimes', '3:3. Location', '5:4. Catering', '6:5. Equipment & Departments', '7:6. Invoicing', '9:7. Flights'],
  );
  assert.equal(composeSections(data)[3].html, '');
});

test('a record without section flags shows every section', () => {
  const data = sheet();
  delete data.sections;
  assert.equal(pdfTabsModel(data).length, 9);
  assert.ok(composeSections(data).every(({ html }) => html !== ''));
});

test('recomposing after an edit equals composing afresh and keeps the sections it did not touch', () => {
  const data = sheet({ crew: [{ role: 'Director', name: 'Ada Brook', days: {} }] });
  const first = composeSections(data);
  data.job.title = 'Another title';
  data.crew[0].name = 'Someone Else';
  const again = composeSections(data, first);
  assert.deepEqual(again.map((s) => s.html), composeSections(data).map((s) => s.html));
  assert.notEqual(again[0], first[0], 'the production section read the title');
  assert.notEqual(again[1], first[1], 'the crew section read the crew');
  assert.equal(again[4], first[4], 'catering read neither');
  data.sections.cast = false;
  assert.equal(composeSections(data, again)[3].html, '', 'a switched-off section is emptied');
});

function deepFreeze(value) {
  if (value !== null && typeof value === 'object') {
    Object.values(value).forEach(deepFreeze);
    Object.freeze(value);
  }
  return value;
}

test('composing only reads the record, whatever older shapes it holds', () => {
  const data = sheet({
    days: [{ id: 1, label: 'Day 1', calltimes: [{ label: 'Crew Call', time: '0700', location: '' }] }, { id: 2, label: 'Day 2' }],
    location: { day1: { name: 'Old studio' }, day2: [] },
    crew: [{ role: 'Gaffer', name: 'Ana', req: [1], calltime: '0630' }],
    cast: [{ role: 'Mum', name: 'Bea', call_2: '0815' }],
  });
  const text = JSON.stringify(data);
  deepFreeze(data);
  const html = composeSections(data).map((s) => s.html).join('');
  assert.equal(JSON.stringify(data), text);
  for (const shown of ['Old studio', 'Ana', '0630', 'Bea', '0815']) assert.ok(html.includes(shown), shown);
});
