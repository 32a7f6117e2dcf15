import { test } from 'node:test';
import assert from 'node:assert/strict';
import { state } from '../../../editor/model/state.js';
import { blank } from '../../../editor/model/record.js';
import {
  activeDay,
  activeLocationDay,
  addDay,
  duplicateDay,
  moveDayTab,
  removeDay,
  setCalltimeField,
} from '../../../editor/model/rules/days.js';

function sheetWithDays(labels) {
  const data = blank();
  data.days = labels.map((label, i) => ({ ...data.days[0], id: i + 1, label, calltimes: [] }));
  data.crew = [{ role: 'HMU', name: 'H', days: {} }, { role: 'Gaffer', name: 'G', calltime: '0900' }];
  data.cast = [{ role: 'Lead', name: 'C', days: {} }];
  state.data = data;
  return data;
}

test('addDay takes the next id, numbers the label and puts everyone on the day', () => {
  const data = sheetWithDays(['Day 1', 'Pickups']);
  const day = addDay(data);
  assert.equal(day.id, 3);
  assert.equal(day.label, 'Day 3');
  assert.deepEqual(day.calltimes, []);
  assert.equal(data.activeDayId, 3);
  assert.equal(data.location.day3.length, 1);
  assert.deepEqual(data.crew[0].days[3], { required: true, calltime: '' });
  assert.deepEqual(data.crew[1].days[3], { required: true, calltime: '0900' });
  assert.deepEqual(data.cast[0].days[3], { required: true, calltime: '' });
});

test('a removed last day\'s id comes back with a fresh location and fresh entries', () => {
  const data = sheetWithDays(['Day 1', 'Day 2']);
  data.location.day2 = [{ id: 'cl_old', name: 'Old studio' }];
  data.crew[0].days[2] = { required: false, calltime: 'stale' };
  data.cast[0].days[2] = { required: false, calltime: 'stale' };
  data.catering.meals = [{ dayId: 2, meal: 'Lunch' }];

  assert.equal(removeDay(data, 2), true);
  assert.deepEqual(data.days.map((d) => d.id), [1]);
  assert.equal(data.activeDayId, 1);
  assert.equal(data.location.day2[0].name, 'Old studio', 'kept in the record until the id returns');

  const day = addDay(data);
  assert.equal(day.id, 2);
  assert.equal(data.location.day2.length, 1);
  assert.equal(data.location.day2[0].name, '');
  assert.deepEqual(data.crew[0].days[2], { required: true, calltime: '' });
  assert.deepEqual(data.cast[0].days[2], { required: true, calltime: '' });
  assert.equal(data.catering.meals[0].dayId, 2, 'the old meals show again');
});

test('removeDay refuses the last day and unknown ids', () => {
  const data = sheetWithDays(['Day 1']);
  assert.equal(removeDay(data, 1), false);
  assert.equal(removeDay(sheetWithDays(['Day 1', 'Day 2']), 7), false);
  assert.equal(data.days.length, 1);
});

test('duplicateDay inserts an independent copy after its source', () => {
  const data = sheetWithDays(['Day 1', 'Day 2', 'Day 3']);
  Object.assign(data.days[0], { date: 'Mon 3 May', sunrise: '0630', calltimes: [{ label: 'HMU', time: '0600', location: 'Base' }] });
  const sourceLoc = { ...data.location.day1[0], name: 'Studio', map: { imageUrl: 'data:image/png;base64,AA', imageWidth: 10, imageHeight: 10, annotations: [] } };
  data.location.day1 = [sourceLoc];

  const copy = duplicateDay(data, 1);
  assert.deepEqual(data.days.map((d) => d.label), ['Day 1', 'Day 4', 'Day 2', 'Day 3']);
  assert.equal(copy.id, 4);
  assert.equal(copy.date, '');
  assert.equal(copy.sunrise, '0630');
  assert.deepEqual(copy.calltimes, data.days[0].calltimes);
  assert.notEqual(copy.calltimes[0], data.days[0].calltimes[0]);
  assert.equal(data.activeDayId, 4);
  assert.equal(activeDay(data), copy);

  const copiedLoc = data.location.day4[0];
  assert.equal(copiedLoc.name, 'Studio');
  assert.match(copiedLoc.id, /^cl_\d+_[0-9a-z]{1,5}$/);
  assert.notEqual(copiedLoc.id, sourceLoc.id);
  copiedLoc.map.annotations.push({ id: 'an_1', type: 'pin' });
  assert.equal(sourceLoc.map.annotations.length, 0);

  assert.deepEqual(data.crew[0].days[4], { required: true, calltime: '0600' }, 'proposal from the copied call times');
  assert.deepEqual(data.cast[0].days[4], { required: true, calltime: '' });
});

test('duplicating a day without locations gives the copy one blank location', () => {
  const data = sheetWithDays(['Day 1']);
  delete data.location.day1;
  duplicateDay(data, 1);
  assert.equal(data.location.day2.length, 1);
  assert.equal(data.location.day2[0].name, '');
});

test('moving a day tab renumbers "Day N" labels by position and keeps others', () => {
  const data = sheetWithDays(['Day 1', 'Day 2', 'Pickups', 'day 4']);
  assert.equal(moveDayTab(data, 4, 1, false), true);
  assert.deepEqual(data.days.map((d) => [d.id, d.label]), [[4, 'Day 1'], [1, 'Day 2'], [2, 'Day 3'], [3, 'Pickups']]);
});

test('a dropped tab lands before or after its target', () => {
  const cases = [
    // dragged, target, after, resulting id order
    [1, 3, false, [2, 1, 3]],
    [1, 3, true, [2, 3, 1]],
    [3, 1, true, [1, 3, 2]],
    [1, 2, false, [1, 2, 3]],
  ];
  for (const [dragged, target, after, order] of cases) {
    const data = sheetWithDays(['A', 'B', 'C']);
    moveDayTab(data, dragged, target, after);
    assert.deepEqual(data.days.map((d) => d.id), order, `${dragged} → ${target} ${after ? 'after' : 'before'}`);
  }
  const data = sheetWithDays(['A', 'B']);
  assert.equal(moveDayTab(data, 1, 1, true), false);
  assert.equal(moveDayTab(data, 9, 1, true), false);
});

test('editing a call time\'s label or time refreshes the crew; its location does not', () => {
  const data = sheetWithDays(['Day 1']);
  const day = data.days[0];
  day.calltimes = [{ label: 'Crew call', time: '0700', location: '' }];
  data.crew = [
    { role: 'Gaffer', days: { 1: { required: true, calltime: 'typed' } } },
    { role: 'Grip', days: { 1: { required: false, calltime: '' } } },
  ];
  setCalltimeField(data, day, 0, 'location', 'Base');
  assert.equal(data.crew[0].days[1].calltime, 'typed');
  setCalltimeField(data, day, 0, 'time', '0730');
  assert.equal(data.crew[0].days[1].calltime, '0730');
  assert.equal(data.crew[1].days[1].calltime, '');
});

test('the Locations section keeps its own day, and falls back to the active day, then the first, when that day is gone', () => {
  const data = sheetWithDays(['A', 'B', 'C']);
  data.activeDayId = 2;
  data.activeLocationDayId = 3;
  assert.equal(activeLocationDay(data).label, 'C');
  removeDay(data, 3);
  data.activeDayId = 2;
  assert.equal(activeLocationDay(data).label, 'B');
  assert.equal(data.activeLocationDayId, 2);
  data.activeLocationDayId = 9;
  data.activeDayId = null;
  assert.equal(activeLocationDay(data).label, 'A');
});
