// "Fill from date and location": works out a day's four light times from its
// date and its first location, for one day or every day, asking the producer
// whatever the day's own text leaves open.
import { state } from '../model/state.js';
import { readDayLocs } from '../model/accessors.js';
import { dateLabel, dayComesFirst, readShootDate, weekdayLabel } from '../light-times/shoot-date.js';
import { coordinatesInLink } from '../light-times/map-link.js';
import { townLabel } from '../light-times/towns.js';
import { LIGHT_FIELDS, LIGHT_LABELS } from '../light-times/light-times.js';
import { commitEdit } from './commit-edit.js';
import { EDITS } from './edits.js';
import { simpleConfirm } from './confirm-dialog.js';
import { askText, chooseOne } from './choice-dialog.js';
import { toast } from './toast.js';

export function fillDayButton(day) {
  const bar = document.createElement('div');
  bar.className = 'light-times-bar';
  bar.append(fillButton('Fill from date and location', () => fillLightTimes([day])));
  return bar;
}

// The light-times script is large and most sessions never use it: main.js
// hands over the loader that fetches it on first use.
let loadScript = null;

export function mountFillEveryDay(button, { loadScript: loader }) {
  loadScript = loader;
  button.addEventListener('click', () => fillLightTimes(state.data.days));
}

function fillButton(text, onClick) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'btn btn-secondary btn-fill-light';
  button.dataset.focusKey = text;
  button.textContent = text;
  button.addEventListener('click', onClick);
  return button;
}

async function fillLightTimes(days) {
  let engine;
  try {
    engine = await loadScript('light-times');
  } catch (err) {
    toast(`Could not load the light times: ${err.message}`);
    return;
  }
  const plans = [];
  const problems = [];
  for (const day of days) {
    const plan = await planDay(day, engine);
    if (plan.problem) problems.push(plan.problem);
    else if (plan.times) plans.push(plan);
  }
  if (plans.length && !(await replacingTypedTimesIsAgreed(plans))) return;
  if (plans.length) writePlans(plans);
  const report = [...problems];
  if (plans.length) {
    report.unshift(days.length === 1 ? `Light times for ${plans[0].said}` : `Light times for ${plans.length} of ${days.length} days`);
  }
  if (report.length) toast(report.join('; '));
}

// { day, times, said }, or { problem } to report, or {} when the producer cancelled.
async function planDay(day, engine) {
  const date = await dateOf(day);
  if (!date || date.problem) return date ?? {};
  const place = await placeOf(day, engine);
  if (!place || place.problem) return place ?? {};
  const { zone, times } = engine.at(date, place);
  return { day, times, said: `${dateLabel(date)} at ${place.label} (${zone})` };
}

async function dateOf(day) {
  const now = new Date();
  const today = { year: now.getFullYear(), month: now.getMonth() + 1, day: now.getDate() };
  // Intl's own locale is the system's; navigator.language can be a tag Intl refuses ("C" under LANG=C).
  const reading = readShootDate(day.date, { today, dayFirst: dayComesFirst() });
  if (reading.problem) return { problem: `${day.label} ${reading.problem}` };
  if (reading.date) return reading.date;
  const picked = await chooseOne(reading.question, {
    title: `Which date is ${day.label}?`,
    options: reading.choices.map(weekdayLabel),
  });
  return picked === null ? null : reading.choices[picked];
}

// Coordinates from the maps link, else a town named in the address (or the
// location's name); when neither gives one place, the producer picks or types it.
async function placeOf(day, engine) {
  const location = readDayLocs(day.id)[0];
  const pinned = coordinatesInLink(location.mapsLink);
  if (pinned) return { ...pinned, label: location.name || `${pinned.lat}, ${pinned.lng}` };
  const found = [location.address, location.name].map((text) => engine.townsIn(text)).find(({ towns }) => towns.length);
  if (found?.sure) return townPlace(found.towns[0]);
  if (found) return pickTown(day, found.towns);
  const typed = await askText(
    `${day.label}'s location has no maps link with coordinates and no town this knows in its address.\nType the town (like "Bondi Beach, Australia") or paste a maps link.`,
    { title: `Where is ${day.label}?`, placeholder: 'Town, region, country — or a maps link', confirmLabel: 'Use this place' },
  );
  if (typed === null) return null;
  const typedPin = coordinatesInLink(typed);
  if (typedPin) return { ...typedPin, label: `${typedPin.lat}, ${typedPin.lng}` };
  const typedTowns = engine.townsIn(typed);
  if (typedTowns.sure) return townPlace(typedTowns.towns[0]);
  if (typedTowns.towns.length) return pickTown(day, typedTowns.towns);
  return { problem: `${day.label}: no town called "${typed}" is known` };
}

async function pickTown(day, towns) {
  const picked = await chooseOne(`More than one town matches ${day.label}'s location.`, {
    title: `Which town is ${day.label}?`,
    options: towns.map(townLabel),
  });
  return picked === null ? null : townPlace(towns[picked]);
}

function townPlace(town) {
  return { lat: town.lat, lng: town.lng, label: [town.name, town.region || town.country].filter(Boolean).join(', ') };
}

// Times the producer typed are replaced only when they agree.
async function replacingTypedTimesIsAgreed(plans) {
  const replaced = plans.flatMap(({ day, times }) =>
    LIGHT_FIELDS.filter((key) => String(day[key] ?? '').trim() && day[key] !== times[key]).map(
      (key) => `${day.label} ${LIGHT_LABELS[key]}: ${day[key]} → ${times[key]}`,
    ),
  );
  if (!replaced.length) return true;
  return simpleConfirm(`These typed light times would change:\n${replaced.join('\n')}`, {
    title: 'Replace light times',
    confirmLabel: 'Replace',
  });
}

function writePlans(plans) {
  for (const { day, times } of plans) for (const key of LIGHT_FIELDS) day[key] = times[key];
  commitEdit(EDITS.days.lightTimes);
}
