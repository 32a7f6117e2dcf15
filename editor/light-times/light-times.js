// The four light times of a date at a place, as the day's fields hold them:
// 24-hour "HH:MM" in the place's own time zone, or a plain phrase when the
// event does not happen that day (far north or south).
//
// `sun` is the solar library (getTimes, getPosition with degrees); `zone` an
// IANA time zone name.

export const LIGHT_FIELDS = ['firstLight', 'sunrise', 'sunset', 'lastLight'];
export const LIGHT_LABELS = { firstLight: 'First Light', sunrise: 'Sunrise', sunset: 'Sunset', lastLight: 'Last Light' };

// First and last light are civil dawn and dusk: the sun 6 degrees below the horizon.
const CIVIL_TWILIGHT_DEGREES = -6;

export const NO_EVENT = Object.freeze({
  sunUpAllDay: 'up all day',
  noSunrise: 'no sunrise',
  noSunset: 'no sunset',
  lightAllNight: 'light all night',
  darkAllDay: 'dark all day',
});

export function lightTimes({ year, month, day }, { lat, lng }, zone, sun) {
  // The library takes the solar day of the UTC date it is given.
  const times = sun.getTimes(new Date(Date.UTC(year, month - 1, day, 12)), lat, lng);
  const clock = clockIn(zone);
  const twilight = times.dawn ? null : twilightAllDay(sun, times, lat, lng);
  return {
    firstLight: times.dawn ? clock(times.dawn) : twilight,
    sunrise: times.sunrise ? clock(times.sunrise) : times.alwaysUp ? NO_EVENT.sunUpAllDay : NO_EVENT.noSunrise,
    sunset: times.sunset ? clock(times.sunset) : times.alwaysUp ? NO_EVENT.sunUpAllDay : NO_EVENT.noSunset,
    lastLight: times.dusk ? clock(times.dusk) : twilight,
  };
}

// Without a civil dawn the sun stays on one side of 6 degrees below the
// horizon all day: above it at its lowest means light all night.
function twilightAllDay(sun, times, lat, lng) {
  const lowest = sun.getPosition(times.nadir, lat, lng).altitude;
  return lowest > CIVIL_TWILIGHT_DEGREES ? NO_EVENT.lightAllNight : NO_EVENT.darkAllDay;
}

// Rounded to the nearest minute, as almanacs print them.
function clockIn(zone) {
  const format = new Intl.DateTimeFormat('en-GB', { timeZone: zone, hour: '2-digit', minute: '2-digit', hourCycle: 'h23' });
  return (instant) => format.format(new Date(Math.round(instant.getTime() / 60_000) * 60_000));
}
