import { test, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { freshWindow } from './fixtures/fresh-window.js';
import { state } from '../../../editor/model/state.js';
import { blank, blankDay, layOverBlank } from '../../../editor/model/record.js';
import {
  ensureDayEntry,
  getCalltimeOn,
  isRequiredOn,
  sectionEnabled,
  setCalltimeOn,
  setRequiredOn,
} from '../../../editor/model/accessors.js';

beforeEach(() => {
  freshWindow();
  state.data = blank();
  state.data.days = [blankDay(1, 'Day 1'), blankDay(2, 'Day 2'), blankDay(3, 'Day 3')];
});

test('a per-day map read from a document addresses integer day ids', () => {
  const [row] = layOverBlank(JSON.parse('{"crew": [{"role": "Gaffer", "days": {"2": {"required": true, "calltime": "0700"}}}]}')).crew;
  assert.equal(isRequiredOn(row, 2), true);
  assert.equal(getCalltimeOn(row, 2), '0700');
  assert.equal(ensureDayEntry(row, 2), row.days['2']);
  setCalltimeOn(row, 2, '0730');
  assert.deepEqual(Object.keys(row.days), ['2']);
  assert.equal(JSON.parse(JSON.stringify(row)).days['2'].calltime, '0730');
});

test('reading a day falls back through the older shapes', () => {
  const cases = [
    ['entry wins over legacy fields', { days: { 1: { required: false } }, req: ['all'], calltime: '0600' }, false, ''],
    ['req "all"', { req: ['all'], calltime: '0600' }, true, '0600'],
    ['req listing the day as text', { req: ['1'] }, true, ''],
    ['req not listing the day', { req: [2], call_1: '0900' }, false, '0900'],
    ['cast call_N', { call_1: '0815', calltime: '0600' }, true, '0815'],
    ['empty call_N', { call_1: '' }, false, ''],
    ['entry for another day only', { days: { 2: { required: true, calltime: '1000' } }, call_1: '0815' }, true, '0815'],
    ['nothing at all', {}, false, ''],
  ];
  for (const [name, row, required, calltime] of cases) {
    assert.equal(isRequiredOn(row, 1), required, name);
    assert.equal(getCalltimeOn(row, 1), calltime, name);
  }
});

test('setting the required flag rebuilds a legacy req list in day order', () => {
  const row = { role: 'Gaffer', req: ['all'] };
  state.data.days = [state.data.days[2], state.data.days[0], state.data.days[1]];
  setRequiredOn(row, 2, false);
  assert.deepEqual(row.req, [3, 1]);
  setRequiredOn(row, 3, false);
  setRequiredOn(row, 1, false);
  assert.deepEqual(row.req, []);
  for (const id of [1, 2, 3]) setRequiredOn(row, id, true);
  assert.deepEqual(row.req, ['all']);

  const withoutReq = { role: 'Grip' };
  setRequiredOn(withoutReq, 1, true);
  assert.ok(!('req' in withoutReq), 'no list is added to a row without one');
});

test('a crew row required on days 1 and 3 of three lists those two ids', () => {
  const row = { role: 'Gaffer', req: [] };
  setRequiredOn(row, 1, true);
  setRequiredOn(row, 3, true);
  assert.deepEqual(row.req, [1, 3]);
});

test('a call time is mirrored to call_N when the row has that key or no role', () => {
  const cases = [
    ['cast row with the key', { role: 'Mum', call_1: '0800' }, true],
    ['row without a role', { role: '' }, true],
    ['crew row with a role', { role: 'Gaffer' }, false],
  ];
  for (const [name, row, mirrored] of cases) {
    setCalltimeOn(row, 1, '0915');
    assert.equal(row.days[1].calltime, '0915', name);
    assert.equal(row.call_1 === '0915', mirrored, name);
  }
  const row = { role: 'Gaffer' };
  setCalltimeOn(row, 1, null);
  assert.deepEqual(row.days[1], { required: false, calltime: '' });
});

test('a section is on unless its flag is false', () => {
  state.data.sections = { cast: false, flights: true };
  assert.equal(sectionEnabled('cast'), false);
  assert.equal(sectionEnabled('flights'), true);
  assert.equal(sectionEnabled('catering'), true, 'an absent flag counts as on');
  delete state.data.sections;
  assert.equal(sectionEnabled('cast'), true);
});
