// Section 3: every shoot day's locations, one unsplittable block per day.
import { readDayLocs } from '../../model/accessors.js';
import { esc } from '../../model/escape.js';
import { addrLine, detailHead, emptyBlock, infoRow, infoTable, infoWideRow, sectionHead, subHead } from './blocks.js';
import { caps, inline, isSet } from './text.js';
import { safeLinkUrl } from './urls.js';
import { locationMapHtml } from './location-map.js';

const MAPS_LINK_TEXT = 'Google maps link';

// Only a web address becomes a live link; anything else prints as text.
function _mapsLinkHtml(address) {
  const url = safeLinkUrl(address);
  if (!url) return inline(address);
  return `<a class="pdf-link" href="${esc(url)}" target="_blank" rel="noopener noreferrer">${MAPS_LINK_TEXT}</a>`;
}

function _locationTable(loc) {
  const rows = [infoWideRow('LOCATION', inline(loc.name))];
  if (isSet(loc.address)) rows.push(addrLine(inline(loc.address)));
  if (isSet(loc.contact)) rows.push(infoRow('Contact', inline(loc.contact), 'T', inline(loc.contactPhone)));
  if (isSet(loc.mapsLink)) rows.push(infoWideRow('Coordinates', _mapsLinkHtml(loc.mapsLink)));
  if (isSet(loc.parkingEss)) rows.push(infoWideRow('Parking Essential', inline(loc.parkingEss)));
  if (isSet(loc.parkingNon)) rows.push(infoWideRow('Parking Non Essential', inline(loc.parkingNon)));
  return infoTable(rows, 'margin-top:6px');
}

const EMERGENCY_SERVICES = [
  ['Police', 'police', 'policePhone'],
  ['Hospital', 'hospital', 'hospitalPhone'],
  ['Fire', 'fire', 'firePhone'],
];

function _emergencyBlock(loc) {
  const services = EMERGENCY_SERVICES.filter(([, field]) => isSet(loc[field]));
  if (services.length === 0) return '';
  const rows = services.map(([label, field, phone]) => infoRow(label, inline(loc[field]), 'T', inline(loc[phone])));
  const dial = '<tr><td class="emergency-note" colspan="4">IN CASE OF EMERGENCY PLEASE DIAL 000</td></tr>';
  return detailHead('EMERGENCY DETAILS') + infoTable([dial, ...rows]);
}

function _locationHeading(loc, index, total) {
  if (total <= 1) return '';
  const name = isSet(loc.name) ? ` — ${caps(loc.name)}` : '';
  return `<div class="pdf-loc-subhead">${inline(`LOCATION ${index + 1}${name}`)}</div>`;
}

function _locationBlock(loc, index, total) {
  return _locationHeading(loc, index, total) + _locationTable(loc) + locationMapHtml(loc) + _emergencyBlock(loc);
}

function _dayBlock(data, day) {
  const heading = caps(day.label) + (isSet(day.date) ? ` — ${day.date}` : '');
  const locs = readDayLocs(day.id, data);
  const blocks = locs.map((loc, i) => _locationBlock(loc, i, locs.length));
  return `<div class="pdf-day-block">${subHead(heading)}${blocks.join('<div class="pdf-loc-divider"></div>')}</div>`;
}

export function composeLocations(data) {
  const days = data.days ?? [];
  const body = days.length ? days.map((day) => _dayBlock(data, day)).join('') : emptyBlock('No shoot days set up yet.');
  return sectionHead('LOCATIONS') + body;
}
