// The Booking Agents table: the agencies that represent the crew.
import { state } from '../model/state.js';
import { EDITS } from './edits.js';
import { PANEL, definePanel } from './panels.js';
import { createTable } from './table-controller.js';
import { deleteCell, inputCell, NO_TEXT_HELP, rowElement } from './table-cells.js';

let table = null;
let body = null;

export function mountBookingAgents({ tbody, addButton }) {
  body = tbody;
  table = createTable({
    list: () => state.data.agents,
    makeList: () => (state.data.agents = []),
    newRow: () => ({ name: '', phone: '', email: '' }),
    edits: EDITS.agents,
  });
  addButton.addEventListener('click', addAgent);
  definePanel(PANEL.agents, renderAgents);
}

function renderAgents() {
  body.replaceChildren(...table.list().map(agentRow));
}

function addAgent() {
  table.add();
}

function removeAgent(i) {
  table.remove(i);
}

function agentRow(agent, i) {
  const cell = (field, attrs) => inputCell(agent[field], (v) => table.setCell(i, field, v), attrs);
  const row = rowElement(i);
  row.append(
    cell('name', { placeholder: 'Agency', class: 'cell-name' }),
    cell('phone', { placeholder: 'Phone', inputmode: 'tel', class: 'cell-phone' }),
    cell('email', { placeholder: 'Email', inputmode: 'email', class: 'cell-email', ...NO_TEXT_HELP }),
    deleteCell(() => removeAgent(i)),
  );
  return row;
}
