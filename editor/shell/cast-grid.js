// The Cast section: the cast grid and its edits.
import { state } from '../model/state.js';
import { setCalltimeOn } from '../model/accessors.js';
import { inferCastCalltime } from '../model/rules/calltimes.js';
import { newCastRow, toggleCastRequired } from './people-rows.js';
import { drawPeopleGrid, watchColumnSizes } from './people-grid.js';
import { EDITS } from './edits.js';
import { PANEL, definePanel } from './panels.js';
import { createTable } from './table-controller.js';
import { pickContactInto } from './contact-pick.js';
import { libraryHooks } from './library-hooks.js';

let grid = null;
let table = null;

export function mountCastGrid({ head, body, count, addButton }) {
  table = createTable({ list: () => state.data.cast, newRow: () => newCastRow(state.data.days), edits: EDITS.cast, addButton, part: 'cast' });
  grid = {
    head,
    body,
    count,
    addButton,
    kind: 'cast',
    contactHint: 'Cast',
    emptyText: 'No cast yet',
    fallbackCall: '0815',
    propose: (row, day) => inferCastCalltime(day),
    on: {
      field: editField,
      call: editCall,
      toggle: toggleDay,
      remove: table.remove,
      pick: (i, entry) => pickContactInto(table, i, entry, 'cast'),
    },
  };
  watchColumnSizes(grid, () => state.data.cast);
  definePanel(PANEL.cast, renderCast);
}

function renderCast() {
  drawPeopleGrid(grid, table.list(), state.data.days);
  table.reorderable(grid.body);
}

function editField(i, field, value) {
  table.setCell(i, field, value);
  libraryHooks().scheduleContactSync('cast', i);
}

function editCall(i, dayId, value) {
  table.changeRow(i, (person) => setCalltimeOn(person, dayId, value), EDITS.cast.call);
}

function toggleDay(i, dayId) {
  table.changeRow(i, (person) => toggleCastRequired(person, dayId, state.data.days));
}
