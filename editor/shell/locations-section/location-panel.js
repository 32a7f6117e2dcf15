// The Locations section: one tab per shoot day, and for the day it shows one
// card per location, added, removed, reordered and typed in here.
//
// Each card ends in an empty `.loc-map-slot` (data-loc-id) for the location's
// map. A map editor mounts into it by registering with `setLocationMapSection`;
// it is then called for every card drawn, after the card is in the page.
import { state } from '../../model/state.js';
import { addDayLoc, dayLocs, moveDayLoc, removeDayLoc, updateDayLocField } from '../../model/accessors.js';
import { activeLocationDay } from '../../model/rules/days.js';
import { commitEdit } from '../commit-edit.js';
import { EDITS } from '../edits.js';
import { PANEL, definePanel } from '../panels.js';
import { addDay } from '../day-actions.js';
import { libraryHooks } from '../library-hooks.js';
import { toast } from '../toast.js';
import { refreshLibraryCounts } from '../views.js';
import { applyLibraryLocation, saveSheetLocationToLibrary } from '../../model/library/locations.js';
import { storeLibraryEntries } from '../../model/library/library-store.js';
import { save } from '../../model/storage.js';
import { locationCard } from './location-card.js';
import { wireLocationDrag } from './location-drag.js';

const FOCUS_SETTLE_MS = 80;

let nodes = null;
let mountMapSection = null;

export function mountLocationsSection({ chip, tabs, panel }) {
  nodes = { chip, tabs, panel };
  tabs.addEventListener('click', onTabClick);
  definePanel(PANEL.locationDayTabs, renderLocationDayTabs);
  definePanel(PANEL.locations, renderLocationPanel);
}

// mount(slot, { dayId, loc }) fills a card's map slot.
export function setLocationMapSection(mount) {
  mountMapSection = mount;
}

export function selectLocationDay(id) {
  state.data.activeLocationDayId = id;
  commitEdit(EDITS.locations.day);
}

function renderLocationDayTabs() {
  const shown = activeLocationDay(state.data);
  const tabs = state.data.days.map((day) => {
    const tab = tabButton(day.label, 'tab day-tab');
    tab.dataset.dayId = String(day.id);
    tab.classList.toggle('active', day === shown);
    tab.setAttribute('aria-selected', String(day === shown));
    return tab;
  });
  nodes.tabs.replaceChildren(...tabs, tabButton('+ Add day', 'tab day-tab add'));
  nodes.chip.textContent = shown?.label ?? '';
}

function tabButton(text, className) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = className;
  button.setAttribute('role', 'tab');
  button.textContent = text;
  return button;
}

function onTabClick(event) {
  const tab = event.target.closest('.tab');
  if (!tab) return;
  if (tab.dataset.dayId) selectLocationDay(Number(tab.dataset.dayId));
  else addDay();
}

function renderLocationPanel() {
  renderLocationDayTabs();
  const day = activeLocationDay(state.data);
  if (!day) return;
  const list = dayLocs(day.id);
  const cards = list.map((loc, idx) => cardFor(day.id, loc, idx, list.length));
  const add = document.createElement('button');
  add.type = 'button';
  add.className = 'btn-add loc-add';
  add.textContent = '+ Add another location';
  add.addEventListener('click', () => {
    addDayLoc(day.id);
    commitEdit(EDITS.locations.list);
  });
  nodes.panel.replaceChildren(...cards, add);
  wireLocationDrag(nodes.panel, (from, to) => {
    if (moveDayLoc(day.id, from, to)) commitEdit(EDITS.locations.list);
  });
  if (mountMapSection) {
    for (const [idx, card] of cards.entries()) mountMapSection(card.querySelector('.loc-map-slot'), { dayId: day.id, loc: list[idx] });
  }
}

function cardFor(dayId, loc, idx, total) {
  const card = locationCard(loc, idx, total, {
    onField: (field, value) => {
      if (!updateDayLocField(dayId, loc.id, field, value)) return;
      if (field === 'name') showNamePill(card, value);
      commitEdit(EDITS.locations.field);
    },
    onRemove: () => {
      removeDayLoc(dayId, loc.id);
      commitEdit(EDITS.locations.list);
    },
  });
  const nameInput = card.querySelector(`#loc-name-${CSS.escape(loc.id)}`);
  libraryHooks().attachLocationAutocomplete(nameInput, (entry) => applyFromLibrary(dayId, loc.id, entry));
  card.addEventListener('focusout', () => {
    setTimeout(() => {
      if (!card.contains(document.activeElement)) maybeSaveLocationToLibrary(dayId, loc.id);
    }, FOCUS_SETTLE_MS);
  });
  return card;
}

const findLoc = (dayId, locId) => dayLocs(dayId).find((loc) => loc?.id === locId) ?? null;

function applyFromLibrary(dayId, locId, entry) {
  const loc = findLoc(dayId, locId);
  if (!loc) return;
  applyLibraryLocation(loc, entry);
  storeLibraryEntries('locations', [entry]);
  commitEdit(EDITS.locations.list);
  toast(`Applied ${entry.name || entry.address || 'location'}`);
}

// A place the producer leaves with an address the library does not know yet.
function maybeSaveLocationToLibrary(dayId, locId) {
  const loc = findLoc(dayId, locId);
  const entry = loc && saveSheetLocationToLibrary(state.data, loc);
  if (!entry) return;
  storeLibraryEntries('locations', [entry]);
  save();
  refreshLibraryCounts();
  toast(`Saved “${entry.name || entry.address}” to Locations library`);
}

// The card is not rebuilt while its name is typed, so its head follows here.
function showNamePill(card, name) {
  const head = card.querySelector('.loc-card-head');
  let pill = head.querySelector('.loc-name-pill');
  if (!name) return pill?.remove();
  if (!pill) {
    pill = document.createElement('span');
    pill.className = 'loc-name-pill';
    head.querySelector('.loc-head-spacer').before(pill);
  }
  pill.textContent = name;
}
