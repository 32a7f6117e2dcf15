// The Library's locations: search, the list and the detail pane of the
// selected entry, from which a saved place is put onto the sheet.
import { state } from '../model/state.js';
import { save } from '../model/storage.js';
import { dayLocs } from '../model/accessors.js';
import { activeDay } from '../model/rules/days.js';
import { blankCsLocation } from '../model/record.js';
import {
  blankLocation,
  findLibraryLocation,
  listLocations,
  updateLocationField,
  useLibraryLocation,
} from '../model/library/locations.js';
import { forgetLibraryEntry, storeLibraryEntries } from '../model/library/library-store.js';
import { createVirtualList } from './virtual-list.js';
import { addedLine, avatar, detailField, emptyState, node, onRowClicks, showText, withBoldAction } from './view-parts.js';
import { getInitials } from '../model/library/contacts.js';

const ROW_HEIGHT_PX = 56;
const FOCUS_DELAY_MS = 50;

let nodes = null;
let services = null;
let list = null;

// nodes: { search, addButton, list, detail };
// services: { confirm(message, opts), toast(text), refreshLibraryCounts(), showOnSheet() }
export function mountLocationsView(viewNodes, viewServices) {
  nodes = viewNodes;
  services = viewServices;
  list = createVirtualList(nodes.list, ROW_HEIGHT_PX, { makeRow: makeLocationRow, fillRow: fillLocationRow });
  onRowClicks(nodes.list, { select: selectLocation, remove: deleteLocation });
  nodes.search.addEventListener('input', renderLocationsList);
  nodes.addButton.addEventListener('click', newLocation);
}

export function renderLocationsView() {
  renderLocationsList();
  renderLocationDetail();
}

// Another window changed entry `id`: the detail pane is redrawn only when it
// shows that entry, so a field being typed in here keeps its focus.
export function renderLocationsChange(id) {
  renderLocationsList();
  if (id === state.data.selectedLocationId) renderLocationDetail();
}

export function renderLocationsList() {
  const locations = state.data.locationsDB ?? [];
  const empty = locations.length
    ? emptyState('No locations match your search', 'Try a different search term.')
    : emptyState(
        'No saved locations yet',
        withBoldAction('Locations from your call sheets will be saved here. Or click ', '+ Add location', ' above.'),
      );
  list.show(listLocations(locations, nodes.search.value), empty);
  services.refreshLibraryCounts();
}

const labelOf = (entry) => entry.name || entry.address;

function makeLocationRow() {
  const row = node('div', 'lib-row');
  const text = node('div', 'lib-row-text');
  text.append(node('div', 'lib-row-name'), node('div', 'lib-row-meta'));
  const remove = node('button', 'lib-row-delete', '×');
  remove.type = 'button';
  remove.title = 'Delete location';
  row.append(avatar(''), text, remove);
  return row;
}

function fillLocationRow(row, entry) {
  const [initials, text] = row.children;
  const [name, address] = text.children;
  const rowClass = `lib-row${entry.id === state.data.selectedLocationId ? ' selected' : ''}`;
  if (row.className !== rowClass) row.className = rowClass;
  if (row.dataset.id !== entry.id) row.dataset.id = entry.id;
  showText(initials, getInitials(labelOf(entry)));
  showText(name, entry.name || 'Untitled location', entry.name ? 'lib-row-name' : 'lib-row-name unnamed');
  showText(address, entry.address ?? '');
}

export function selectLocation(id) {
  state.data.selectedLocationId = id;
  renderLocationsView();
  save();
}

function newLocation() {
  const entry = blankLocation();
  state.data.locationsDB.push(entry);
  state.data.selectedLocationId = entry.id;
  storeLibraryEntries('locations', [entry]);
  renderLocationsView();
  save();
  setTimeout(() => document.getElementById('loc-edit-name')?.focus(), FOCUS_DELAY_MS);
}

export async function deleteLocation(id) {
  const entry = findLibraryLocation(state.data, id);
  if (!entry) return;
  const label = labelOf(entry) || 'this location';
  const yes = await services.confirm(`Delete ${label} from your location library?\n\nIt will remain on any existing call sheets.`, {
    title: 'Delete location',
    confirmLabel: 'Delete',
    danger: true,
  });
  if (!yes) return;
  state.data.locationsDB = state.data.locationsDB.filter((candidate) => candidate.id !== id);
  if (state.data.selectedLocationId === id) state.data.selectedLocationId = null;
  forgetLibraryEntry('locations', id);
  renderLocationsView();
  save();
  services.toast('Deleted');
}

function editField(id, field, value) {
  if (!updateLocationField(state.data, id, field, value)) return;
  storeLibraryEntries('locations', [findLibraryLocation(state.data, id)]);
  renderLocationsList();
  save();
}

// The active day's only location is filled when it is still blank; else the
// saved place is added to the day.
export function useLocationOnCallSheet(id) {
  const entry = findLibraryLocation(state.data, id);
  const day = activeDay(state.data);
  if (!entry || !day) return;
  const locs = dayLocs(day.id);
  const blankOne = locs.length === 1 && !locs[0].name && !locs[0].address;
  const target = blankOne ? locs[0] : blankCsLocation();
  if (!blankOne) locs.push(target);
  useLibraryLocation(target, entry);
  storeLibraryEntries('locations', [entry]);
  state.data.activeLocationDayId = day.id;
  services.showOnSheet();
  services.toast(`Applied ${entry.name || 'location'} to ${day.label}`);
}

const SECTIONS = [
  [null, [['Name', 'name', { id: 'loc-edit-name', placeholder: 'Location name' }], ['Address', 'address'], ['Maps link', 'mapsLink'], ['Contact', 'contact'], ['Phone', 'contactPhone']]],
  ['Parking', [['Essential', 'parkingEss', { kind: 'lines' }], ['Non-essential', 'parkingNon', { kind: 'lines' }]]],
  ['Emergency', [['Police', 'police'], ['Phone', 'policePhone'], ['Hospital', 'hospital'], ['Phone', 'hospitalPhone'], ['Fire', 'fire'], ['Phone', 'firePhone']]],
  [
    'Location memory',
    [
      ['Power', 'powerNotes'],
      ['Bathrooms', 'bathroomNotes'],
      ['Access', 'accessNotes', { kind: 'lines' }],
      ['Noise / hours', 'noiseRestrictions', { kind: 'lines' }],
      ['Council', 'councilArea'],
      ['Permits', 'permitNotes'],
      ['Wet weather', 'wetWeatherNotes', { kind: 'lines' }],
      ['Safety', 'safetyNotes', { kind: 'lines' }],
      ['General notes', 'generalNotes', { kind: 'lines' }],
    ],
  ],
];

export function renderLocationDetail() {
  const entry = findLibraryLocation(state.data, state.data.selectedLocationId);
  if (!entry) {
    nodes.detail.replaceChildren(
      emptyState('Select a location to view and edit details', withBoldAction('Or click ', '+ Add location', ' to create a new one.')),
    );
    return;
  }
  const parts = [detailHeader(entry)];
  for (const [heading, fields] of SECTIONS) {
    if (heading) parts.push(node('h3', 'lib-detail-section', heading));
    for (const [label, key, extra = {}] of fields) {
      parts.push(detailField({ label, value: entry[key] ?? '', onValue: (value) => editField(entry.id, key, value), ...extra }));
    }
  }
  const use = node('button', 'btn btn-primary lib-use', `Use on current call sheet → ${activeDay(state.data)?.label || 'today'}`);
  use.type = 'button';
  use.addEventListener('click', () => useLocationOnCallSheet(entry.id));
  parts.push(addedLine(entry.createdAt, entry.usedCount, (n) => ` · used on ${n} shoot${n === 1 ? '' : 's'}`), use);
  nodes.detail.replaceChildren(...parts);
}

function detailHeader(entry) {
  const head = node('div', 'lib-detail-head');
  const title = node('div', 'lib-detail-title');
  title.append(entry.name ? node('h2', 'lib-detail-name', entry.name) : node('h2', 'lib-detail-name unnamed', 'New location'));
  if (entry.address) title.append(node('div', 'lib-detail-meta', entry.address));
  const remove = node('button', 'btn btn-ghost-danger', 'Delete');
  remove.type = 'button';
  remove.addEventListener('click', () => deleteLocation(entry.id));
  head.append(avatar(labelOf(entry), 'large'), title, remove);
  return head;
}
