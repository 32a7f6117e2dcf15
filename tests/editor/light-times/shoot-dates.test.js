import { test } from 'node:test';
import assert from 'node:assert/strict';
import { dayComesFirst, readShootDate } from '../../../editor/light-times/shoot-date.js';

const today = { year: 2025, month: 6, day: 1 };
const d = (year, month, day) => ({ year, month, day });

test('the date forms producers type name one date', () => {
  const cases = [
    ['Mon 14 April 2025', true, d(2025, 4, 14)],
    ['Monday, 14th April 2025', true, d(2025, 4, 14)],
    ['April 14, 2025', false, d(2025, 4, 14)],
    ['14 Apr 2025', true, d(2025, 4, 14)],
    ['2025-04-14', false, d(2025, 4, 14)],
    ['14/04/2025', false, d(2025, 4, 14)],
    ['04/14/2025', true, d(2025, 4, 14)],
    ['03/04/2025', true, d(2025, 4, 3)],
    ['03/04/2025', false, d(2025, 3, 4)],
    ['3.4.25', true, d(2025, 4, 3)],
    ['Sept 9 2025', true, d(2025, 9, 9)],
    // Without a year: the next such date on or after today.
    ['14 Apr', true, d(2026, 4, 14)],
    ['1 June', true, d(2025, 6, 1)],
    ['20/06', true, d(2025, 6, 20)],
    ['29 Feb', true, d(2028, 2, 29)],
  ];
  for (const [text, dayFirst, date] of cases) {
    assert.deepEqual(readShootDate(text, { today, dayFirst }), { date }, text);
  }
});

test('a weekday that does not fit the date asks which one was meant', () => {
  const reading = readShootDate('Tue 14 April 2025', { today, dayFirst: true });
  assert.deepEqual(reading.choices, [d(2025, 4, 14), d(2025, 4, 15)]);
  assert.match(reading.question, /14 Apr 2025 is a Monday, not a Tuesday/);
});

test('text that names no date says so instead of guessing', () => {
  for (const text of ['', '   ', 'TBC', '31/02/2025', '2025-13-01', '14 Apr 2025 or 15', 'Monday', '32 May 2025', '13/13/2025', 'next week']) {
    const reading = readShootDate(text, { today, dayFirst: true });
    assert.ok(reading.problem && !reading.date && !reading.choices, `${JSON.stringify(text)} → ${JSON.stringify(reading)}`);
  }
});

test('the locale settles which of day and month comes first', () => {
  assert.deepEqual(
    ['en-AU', 'en-GB', 'de-DE', 'en-US', 'ja-JP'].map((locale) => dayComesFirst(locale)),
    [true, true, true, false, false],
  );
});
