// Reference times agree within a minute with the NOAA solar calculator's
// formulas, worked independently of the library (refraction and sun's
// radius at 0.833 degrees below the horizon, civil twilight at 6).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import * as SunCalc from 'suncalc';
import tzlookup from '@photostructure/tz-lookup';
import { lightTimesEngine } from '../../../editor/light-times/engine.js';
import { NO_EVENT } from '../../../editor/light-times/light-times.js';

const engine = lightTimesEngine({ sun: SunCalc, zoneAt: tzlookup, gazetteerText: '' });

const CASES = [
  // place, date, coordinates, zone, [first light, sunrise, sunset, last light]
  ['Quito, on the equator', [2025, 3, 20], [-0.2299, -78.525], 'America/Guayaquil', ['05:57', '06:18', '18:25', '18:45']],
  ['Sydney in summer', [2025, 1, 15], [-33.8679, 151.2073], 'Australia/Sydney', ['05:31', '06:00', '20:09', '20:37']],
  ['London the day summer time starts', [2025, 3, 30], [51.5074, -0.1278], 'Europe/London', ['06:06', '06:40', '19:31', '20:05']],
  ['New York the day summer time ends', [2025, 11, 2], [40.7128, -74.006], 'America/New_York', ['05:59', '06:28', '16:51', '17:19']],
  ['Trondheim at midsummer: no civil dusk', [2025, 6, 21], [63.4305, 10.3951], 'Europe/Oslo', [NO_EVENT.lightAllNight, '03:02', '23:38', NO_EVENT.lightAllNight]],
  ['Tromsø at midsummer: midnight sun', [2025, 6, 21], [69.6489, 18.9551], 'Europe/Oslo', [NO_EVENT.lightAllNight, NO_EVENT.sunUpAllDay, NO_EVENT.sunUpAllDay, NO_EVENT.lightAllNight]],
  ['Tromsø at midwinter: twilight, no sun', [2025, 12, 21], [69.6489, 18.9551], 'Europe/Oslo', ['09:31', NO_EVENT.noSunrise, NO_EVENT.noSunset, '13:53']],
];

const minutes = (clock) => (/^\d\d:\d\d$/.test(clock) ? Number(clock.slice(0, 2)) * 60 + Number(clock.slice(3)) : clock);

test("light times match reference times within a minute, in the place's own zone", () => {
  for (const [place, [year, month, day], [lat, lng], zone, expected] of CASES) {
    const result = engine.at({ year, month, day }, { lat, lng });
    assert.equal(result.zone, zone, place);
    const got = [result.times.firstLight, result.times.sunrise, result.times.sunset, result.times.lastLight];
    got.forEach((value, i) => {
      const [a, b] = [minutes(value), minutes(expected[i])];
      if (typeof b === 'number' && typeof a === 'number') assert.ok(Math.abs(a - b) <= 1, `${place}: ${value}, expected ${expected[i]}`);
      else assert.equal(value, expected[i], place);
    });
  }
});
