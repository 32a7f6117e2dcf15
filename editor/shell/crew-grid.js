// The Crew section: the crew grid and its edits.
import { state } from '../model/state.js';
import { setCalltimeOn } from '../model/accessors.js';
import { inferCrewCalltime } from '../model/rules/calltimes.js';
import { newCrewRow, setCrewField, toggleCrewRequired } from './people-rows.js';
import { drawPeopleGrid, refreshRowCalls, watchColumnSizes } from './people-grid.js';
import { EDITS } from './edits.js';
import { PANEL, definePanel, redrawPanels } from './panels.js';
import { createTable } from './table-controller.js';
import { pickContactInto } from './contact-pick.js';
import { libraryHooks } from './library-hooks.js';

let grid = null;
let table = null;

export function mountCrewGrid({ head, body, count, addButton }) {
  table = createTable({ list: () => state.data.crew, newRow: () => newCrewRow(state.data.days), edits: EDITS.crew, addButton, part: 'crew' });
  grid = {
    head,
    body,
    count,
    addButton,
    kind: 'crew',
    contactHint: 'Crew',
    emptyText: 'No crew yet',
    fallbackCall: '0700',
    propose: inferCrewCalltime,
    on: {
      field: editField,
      call: editCall,
      toggle: toggleDay,
      remove: table.remove,
      pick: (i, entry) => pickContactInto(table, i, entry, 'crew'),
    },
  };
  watchColumnSizes(grid, () => state.data.crew);
  definePanel(PANEL.crew, renderCrew);
}

// The department leads shown under Equipment come from the crew.
function renderCrew() {
  drawPeopleGrid(grid, table.list(), state.data.days);
  table.reorderable(grid.body);
  redrawPanels(PANEL.equipment);
}

// A new role moves the row's calls; they are shown without rebuilding the
// row, so the field being typed in keeps its focus.
function editField(i, field, value) {
  table.changeRow(i, (person) => {
    setCrewField(person, field, value, state.data.days);
    if (field === 'role') refreshRowCalls(grid, i, person, state.data.days);
  }, EDITS.crew.cell);
  libraryHooks().scheduleContactSync('crew', i);
}

function editCall(i, dayId, value) {
  table.changeRow(i, (person) => setCalltimeOn(person, dayId, value), EDITS.crew.call);
}

function toggleDay(i, dayId) {
  table.changeRow(i, (person) => toggleCrewRequired(person, dayId, state.data.days));
}
