import { test, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { state } from '../../../editor/model/state.js';
import { blank, blankDay } from '../../../editor/model/record.js';
import { getCalltimeOn, isRequiredOn } from '../../../editor/model/accessors.js';
import {
  newCastRow,
  newCrewRow,
  setCrewField,
  toggleCastRequired,
  toggleCrewRequired,
} from '../../../editor/shell/people-rows.js';

function day(id, calltimes) {
  return { ...blankDay(id, `Day ${id}`), calltimes: calltimes.map(([label, time]) => ({ label, time, location: '' })) };
}

beforeEach(() => {
  state.data = blank();
  state.data.days = [
    day(1, [['HMU', '0600'], ['Crew call', '0700'], ['Cast call', '0800']]),
    day(2, [['Crew call', '0630']]),
    day(3, []),
  ];
});

const calls = (row) => state.data.days.map((d) => (isRequiredOn(row, d.id) ? getCalltimeOn(row, d.id) || '·' : '-')).join(' ');

test('new rows are on every day; crew take each day\'s proposal, cast start empty', () => {
  const crew = newCrewRow(state.data.days);
  assert.equal(calls(crew), '0700 0630 ·');
  assert.deepEqual(crew.req, ['all']);
  assert.equal(calls(newCastRow(state.data.days)), '· · ·');
});

test('a new role replaces the calls of the days the crew member works', () => {
  const crew = newCrewRow(state.data.days);
  toggleCrewRequired(crew, 2, state.data.days);
  setCrewField(crew, 'role', 'Hair stylist', state.data.days);
  assert.equal(calls(crew), '0600 - ·');
  setCrewField(crew, 'name', 'Kiri', state.data.days);
  assert.equal(calls(crew), '0600 - ·');
});

test('switching crew off clears the call; on again takes the proposal, else another day\'s call', () => {
  const crew = newCrewRow(state.data.days);
  toggleCrewRequired(crew, 2, state.data.days);
  assert.equal(calls(crew), '0700 - ·');
  assert.deepEqual(crew.req, [1, 3]);
  toggleCrewRequired(crew, 2, state.data.days);
  assert.equal(calls(crew), '0700 0630 ·');

  toggleCrewRequired(crew, 3, state.data.days);
  toggleCrewRequired(crew, 3, state.data.days);
  assert.equal(calls(crew), '0700 0630 0700');
});

test('cast switched on take only the cast proposal', () => {
  const cast = newCastRow(state.data.days);
  for (const id of [1, 3]) {
    toggleCastRequired(cast, id, state.data.days);
    toggleCastRequired(cast, id, state.data.days);
  }
  assert.equal(calls(cast), '0800 · ·');
});
