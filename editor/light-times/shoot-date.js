// Reading the calendar date out of a day's free-text date, the way producers
// type it. The stored text is never changed; this only finds the date it
// names, or says why it cannot.
//
// A reading is { date } when the text names one date, { choices, question }
// when it could mean more than one, and { problem } when it names none (a
// phrase that follows the day's label: "Day 2 has no date").
// Dates are { year, month, day } with month counted from 1.

const MONTHS = ['january', 'february', 'march', 'april', 'may', 'june', 'july', 'august', 'september', 'october', 'november', 'december'];
const WEEKDAYS = ['sunday', 'monday', 'tuesday', 'wednesday', 'thursday', 'friday', 'saturday'];
const SHORT_MONTHS = MONTHS.map((name) => name[0].toUpperCase() + name.slice(1, 3));

const ISO = /^(\d{4})-(\d{1,2})-(\d{1,2})$/;
const NUMERIC = /^(\d{1,2})[/.-](\d{1,2})(?:[/.-](\d{4}|\d{2}))?$/;
const ORDINAL = /^(\d{1,2})(?:st|nd|rd|th)?$/;

// Whether the locale (the system's when none is named) writes the day
// before the month in numeric dates.
export function dayComesFirst(locale = undefined) {
  const parts = new Intl.DateTimeFormat(locale, { day: 'numeric', month: 'numeric' }).formatToParts(new Date(2025, 3, 14));
  return parts.findIndex((part) => part.type === 'day') < parts.findIndex((part) => part.type === 'month');
}

// `today` is a { year, month, day }: a date without a year is the next one
// on or after it.
export function readShootDate(text, { today, dayFirst }) {
  const words = String(text ?? '').trim();
  if (!words) return { problem: 'has no date' };
  const { weekday, rest } = splitWeekday(words);
  const named = namedDate(rest, dayFirst);
  if (named.problem) return named;
  const date = named.year === undefined ? nextOccurrence(named, today) : named;
  if (!date || !isCalendarDate(date)) return notInCalendar(words);
  if (weekday === undefined || weekdayOf(date) === weekday) return { date };
  return {
    question: `${dateLabel(date)} is a ${capitalised(WEEKDAYS[weekdayOf(date)])}, not a ${capitalised(WEEKDAYS[weekday])}.`,
    choices: [date, nearestWeekday(date, weekday)],
  };
}

// "14 Apr 2025"
export function dateLabel({ year, month, day }) {
  return `${day} ${SHORT_MONTHS[month - 1]} ${year}`;
}

export function weekdayLabel(date) {
  return `${capitalised(WEEKDAYS[weekdayOf(date)]).slice(0, 3)} ${dateLabel(date)}`;
}

function splitWeekday(text) {
  const match = /^([a-z]+)\.?,?\s+(.*)$/i.exec(text);
  const weekday = match ? nameIndex(match[1], WEEKDAYS) : -1;
  return weekday < 0 ? { rest: text } : { weekday, rest: match[2].trim() };
}

function namedDate(text, dayFirst) {
  const iso = ISO.exec(text);
  if (iso) return { year: Number(iso[1]), month: Number(iso[2]), day: Number(iso[3]) };
  const numeric = NUMERIC.exec(text);
  if (numeric) return numericDate(numeric, dayFirst, text);
  return writtenDate(text);
}

// 14/04/2025 or 04/14/2025: a number above 12 settles the order, else the locale does.
function numericDate([, first, second, year], dayFirst, text) {
  const [a, b] = [Number(first), Number(second)];
  if (a > 12 && b > 12) return notInCalendar(text);
  const dayIsFirst = a > 12 || (b <= 12 && dayFirst);
  const [day, month] = dayIsFirst ? [a, b] : [b, a];
  return { day, month, year: fullYear(year) };
}

// "14 April 2025", "April 14th, 2025", "14 Apr"
function writtenDate(text) {
  const unreadable = { problem: `has the date "${text}", which is not a form this reads (type it like 14 Apr 2025)` };
  const tokens = text.toLowerCase().replace(/[,.]/g, ' ').split(/\s+/).filter((token) => token && token !== 'of');
  let day, month, year;
  for (const token of tokens) {
    const monthIndex = nameIndex(token, MONTHS);
    const ordinal = ORDINAL.exec(token);
    if (monthIndex >= 0 && month === undefined) month = monthIndex + 1;
    else if (ordinal && day === undefined) day = Number(ordinal[1]);
    else if (/^\d{4}$/.test(token) && year === undefined) year = Number(token);
    else return unreadable;
  }
  return day === undefined || month === undefined ? unreadable : { day, month, year };
}

function notInCalendar(text) {
  return { problem: `has the date "${text}", which is not in the calendar` };
}

// A month or weekday written in full or cut after three letters or more ("Sept", "Thurs").
function nameIndex(word, names) {
  const lower = word.toLowerCase();
  if (lower.length < 3) return -1;
  return names.findIndex((name) => name.startsWith(lower));
}

function fullYear(text) {
  if (text === undefined) return undefined;
  return text.length === 2 ? 2000 + Number(text) : Number(text);
}

// The next date with this month and day on or after today; 29 February waits for a leap year.
function nextOccurrence({ month, day }, today) {
  for (let year = today.year; year <= today.year + 8; year++) {
    const date = { year, month, day };
    if (isCalendarDate(date) && compareDates(date, today) >= 0) return date;
  }
  return null;
}

function isCalendarDate({ year, month, day }) {
  const probe = new Date(Date.UTC(year, month - 1, day));
  return month >= 1 && month <= 12 && probe.getUTCMonth() === month - 1 && probe.getUTCDate() === day;
}

function compareDates(a, b) {
  return a.year - b.year || a.month - b.month || a.day - b.day;
}

function weekdayOf({ year, month, day }) {
  return new Date(Date.UTC(year, month - 1, day)).getUTCDay();
}

// The date with that weekday within three days of the given one.
function nearestWeekday(date, weekday) {
  let shift = (weekday - weekdayOf(date) + 7) % 7;
  if (shift > 3) shift -= 7;
  const moved = new Date(Date.UTC(date.year, date.month - 1, date.day + shift));
  return { year: moved.getUTCFullYear(), month: moved.getUTCMonth() + 1, day: moved.getUTCDate() };
}

function capitalised(word) {
  return word[0].toUpperCase() + word.slice(1);
}
