// The Cast section: the cast grid and its edits.
import { state } from '../model/state.js';
import { save } from '../model/storage.js';
import { setCalltimeOn } from '../model/accessors.js';
import { render, renderDebounced } from '../output/render.js';
import { inferCastCalltime } from '../model/rules/calltimes.js';
import { newCastRow, toggleCastRequired } from './people-rows.js';
import { fillRowFromContact, scheduleRowSync } from './contacts-link.js';
import { drawPeopleGrid, watchColumnSizes } from './people-grid.js';
import { makeRowsDraggable } from './row-drag.js';
import { PANEL, definePanel } from './panels.js';
import { toast } from './toast.js';

const CAST_FILL = { mobile: 'phone', role: 'role' };

let grid = null;

export function mountCastGrid({ head, body, count, addButton }) {
  grid = {
    head,
    body,
    count,
    addButton,
    kind: 'cast',
    categoryHint: 'Cast',
    emptyText: 'No cast yet',
    fallbackCall: '0815',
    propose: (row, day) => inferCastCalltime(day),
    on: { field: setCastField, call: setCastCalltime, toggle: toggleDay, remove: removeCast, pick: fillFromContact },
  };
  addButton.addEventListener('click', addCast);
  watchColumnSizes(grid, cast);
  definePanel(PANEL.cast, renderCast);
}

const cast = () => state.data.cast;

export function renderCast() {
  drawPeopleGrid(grid, cast(), state.data.days);
  makeRowsDraggable(grid.body, cast(), () => {
    renderCast();
    render();
  });
}

function redrawAll() {
  renderCast();
  save();
  render();
}

export function addCast() {
  cast().push(newCastRow(state.data.days));
  redrawAll();
}

export function removeCast(i) {
  cast().splice(i, 1);
  redrawAll();
}

export function setCastField(i, field, value) {
  cast()[i][field] = value;
  save();
  render();
  scheduleRowSync('cast', i);
}

export function setCastCalltime(i, dayId, value) {
  setCalltimeOn(cast()[i], dayId, value);
  save();
  renderDebounced();
}

function toggleDay(i, dayId) {
  toggleCastRequired(cast()[i], dayId, state.data.days);
  save();
  renderCast();
  render();
}

function fillFromContact(i, contact) {
  fillRowFromContact(cast()[i], contact, CAST_FILL);
  save();
  renderCast();
  render();
  toast(`Filled from contacts: ${contact.name}`);
}
