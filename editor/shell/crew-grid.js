// The Crew section: the crew grid and its edits.
import { state } from '../model/state.js';
import { save } from '../model/storage.js';
import { setCalltimeOn } from '../model/accessors.js';
import { render, renderDebounced } from '../output/render.js';
import { inferCrewCalltime } from '../model/rules/calltimes.js';
import { newCrewRow, setCrewField, toggleCrewRequired } from './people-rows.js';
import { fillRowFromContact, scheduleRowSync } from './contacts-link.js';
import { drawPeopleGrid, refreshRowCalls, watchColumnSizes } from './people-grid.js';
import { makeRowsDraggable } from './row-drag.js';
import { PANEL, definePanel, redrawPanels } from './panels.js';
import { toast } from './toast.js';

const CREW_FILL = { role: 'role', agt: 'agent', mobile: 'phone', email: 'email' };

let grid = null;

export function mountCrewGrid({ head, body, count, addButton }) {
  grid = {
    head,
    body,
    count,
    addButton,
    kind: 'crew',
    categoryHint: 'Crew',
    emptyText: 'No crew yet',
    fallbackCall: '0700',
    propose: inferCrewCalltime,
    on: { field: editField, call: editCall, toggle: toggleDay, remove: removeCrew, pick: fillFromContact },
  };
  addButton.addEventListener('click', addCrew);
  watchColumnSizes(grid, crew);
  definePanel(PANEL.crew, renderCrew);
}

const crew = () => state.data.crew;

// The department leads shown under Equipment come from the crew.
export function renderCrew() {
  drawPeopleGrid(grid, crew(), state.data.days);
  makeRowsDraggable(grid.body, crew(), () => {
    renderCrew();
    renderDebounced();
  });
  redrawPanels(PANEL.equipment);
}

function redrawAll() {
  renderCrew();
  save();
  render();
}

export function addCrew() {
  crew().push(newCrewRow(state.data.days));
  redrawAll();
}

export function removeCrew(i) {
  crew().splice(i, 1);
  redrawAll();
}

function editField(i, field, value) {
  setCrewField(crew()[i], field, value, state.data.days);
  if (field === 'role') refreshRowCalls(grid, i, crew()[i], state.data.days);
  save();
  renderDebounced();
  scheduleRowSync('crew', i);
}

function editCall(i, dayId, value) {
  setCalltimeOn(crew()[i], dayId, value);
  save();
  renderDebounced();
}

function toggleDay(i, dayId) {
  toggleCrewRequired(crew()[i], dayId, state.data.days);
  save();
  renderCrew();
  render();
}

function fillFromContact(i, contact) {
  fillRowFromContact(crew()[i], contact, CREW_FILL);
  save();
  renderCrew();
  render();
  toast(`Filled from contacts: ${contact.name}`);
}
