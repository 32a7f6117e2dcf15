import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  findDayCalltime,
  inferCastCalltime,
  inferCrewCalltime,
  newCrewDayEntry,
  refreshCrewCalltimes,
} from '../../../editor/model/rules/calltimes.js';

function dayWith(...rows) {
  return { id: 1, label: 'Day 1', calltimes: rows.map(([label, time]) => ({ label, time, location: '' })) };
}

test('findDayCalltime stops each keyword at the first row whose label contains it', () => {
  const day = dayWith(['Crew Call', ''], ['Crew call (late)', '0730'], ['HMU', '0600']);
  assert.equal(findDayCalltime(day, 'crew call'), '');
  assert.equal(findDayCalltime(day, ['crew call', 'HMU']), '0600');
  assert.equal(findDayCalltime(day, ['hmu', 'crew call']), '0600');
  assert.equal(findDayCalltime(day, []), '');
  assert.equal(findDayCalltime(null, 'hmu'), '');
  assert.equal(findDayCalltime({ id: 1 }, 'hmu'), '');
});

test('crew proposals follow the first rule the role or department meets', () => {
  const day = dayWith(
    ['HMU', '0600'],
    ['Wardrobe', '0615'],
    ['Unit / Production', '0500'],
    ['Stills', '0800'],
    ['Crew call', '0700'],
  );
  const cases = [
    ['Hair Stylist', '0600'],
    ['Make up', '0600'],
    ['Costume Designer', '0600'],
    ['Line Producer', '0500'],
    ['PA', '0500'],
    ['Runner', '0500'],
    ['Art Director', '0500'],
    ['Director of Photography', '0500'],
    ['2nd AD', '0500'],
    ['Stills Photographer', '0800'],
    ['DOP', '0700'],
    ['Gaffer', '0700'],
    ['', '0700'],
  ];
  for (const [role, expected] of cases) assert.equal(inferCrewCalltime({ role }, day), expected, role);
});

test('a stored department decides before the role', () => {
  const day = dayWith(['HMU', '0600'], ['Crew call', '0700']);
  assert.equal(inferCrewCalltime({ role: 'Assistant', department: 'HMU' }, day), '0600');
  assert.equal(inferCrewCalltime({ role: 'Assistant' }, day), '0700');
});

test('rules fall back to the general call, and a general crew member to any crew row', () => {
  const onlyGeneral = dayWith(['Breakfast', '0530'], ['Crew call', '0700']);
  assert.equal(inferCrewCalltime({ role: 'HMU' }, onlyGeneral), '0700');
  assert.equal(inferCrewCalltime({ role: 'Producer' }, onlyGeneral), '0700');

  assert.equal(inferCrewCalltime({ role: 'Stylist' }, dayWith(['Wardrobe', '0615'], ['Crew call', '0700'])), '0615');

  const crewOnly = dayWith(['Crew', '0645']);
  assert.equal(inferCrewCalltime({ role: 'Gaffer' }, crewOnly), '0645');
  assert.equal(inferCrewCalltime({ role: 'HMU' }, crewOnly), '', 'crew is not a fallback of the named rules');
  assert.equal(inferCrewCalltime({ role: 'Gaffer' }, null), '');
});

test('cast proposals read the cast rows, else agency or client', () => {
  assert.equal(inferCastCalltime(dayWith(['Agency / Client', '0730'])), '0730');
  assert.equal(inferCastCalltime(dayWith(['Client', '0900'], ['Cast call', '0815'])), '0815');
  assert.equal(inferCastCalltime(dayWith(['Crew call', '0700'])), '');
  assert.equal(inferCastCalltime(undefined), '');
});

test('a crew row put on a new day takes the proposal, else its old single call', () => {
  const day = dayWith(['HMU', '0600']);
  assert.deepEqual(newCrewDayEntry({ role: 'HMU', calltime: '0900' }, day), { required: true, calltime: '0600' });
  assert.deepEqual(newCrewDayEntry({ role: 'Gaffer', calltime: '0900' }, day), { required: true, calltime: '0900' });
  assert.deepEqual(newCrewDayEntry({ role: 'Gaffer' }, day), { required: true, calltime: '' });
});

test('refreshing a day replaces hand-typed calls of required crew only', () => {
  const day = dayWith(['HMU', '0600'], ['Crew call', '0710']);
  const crew = [
    { role: 'Gaffer', days: { 1: { required: true, calltime: '0800' } } },
    { role: 'Grip', days: { 1: { required: false, calltime: '' } } },
    { role: 'Sound' },
    { role: 'Runner', days: { 1: { required: true, calltime: '0500' } } },
  ];
  refreshCrewCalltimes(crew, day);
  assert.equal(crew[0].days[1].calltime, '0710');
  assert.deepEqual(crew[1].days[1], { required: false, calltime: '' });
  assert.deepEqual(crew[2].days[1], { required: true, calltime: '0710' });
  assert.equal(crew[3].days[1].calltime, '0710');

  // A rule that resolves to nothing leaves the call as typed.
  refreshCrewCalltimes(crew, dayWith(['Wardrobe', '']));
  assert.equal(crew[3].days[1].calltime, '0710');
});
