// Contact tables (role, name, phone, e-mail) of the client and the agency:
// one list of the record each, drawn into a table body.
import { state } from '../model/state.js';
import { EDITS } from './edits.js';
import { PANEL, definePanel } from './panels.js';
import { createTable } from './table-controller.js';
import { deleteCell, handleCell, inputCell, NO_TEXT_HELP, rowElement } from './table-cells.js';

const COLUMNS = 6;

// owner: the record key holding `contacts`; kind: names the rows' name inputs.
function createContactTable({ tbody, addButton, owner, kind, emptyText, edits }) {
  const table = createTable({
    list: () => state.data[owner]?.contacts,
    makeList: () => makeContactList(owner),
    newRow: () => ({ role: '', name: '', phone: '', email: '' }),
    edits,
    addButton,
  });

  function rowFor(contact, i) {
    const cell = (field, attrs) => inputCell(contact[field], (v) => table.setCell(i, field, v), attrs);
    const row = rowElement(i);
    row.append(
      handleCell(),
      cell('role', { placeholder: 'Role', class: 'cell-role' }),
      cell('name', { id: `${kind}-name-${i}`, placeholder: 'Name', class: 'cell-name' }),
      cell('phone', { placeholder: 'Phone', inputmode: 'tel', class: 'cell-phone' }),
      cell('email', { placeholder: 'Email', inputmode: 'email', class: 'cell-email', ...NO_TEXT_HELP }),
      deleteCell(() => table.remove(i)),
    );
    return row;
  }

  return () => table.fill(tbody, rowFor, { columns: COLUMNS, emptyText });
}

function makeContactList(owner) {
  const holder = (state.data[owner] ??= {});
  if (!Array.isArray(holder.contacts)) holder.contacts = [];
  return holder.contacts;
}

export function mountJobContactTables({ clientBody, addClientButton, agencyBody, addAgencyButton }) {
  const drawClient = createContactTable({
    tbody: clientBody,
    addButton: addClientButton,
    owner: 'client',
    kind: 'client',
    emptyText: 'No client contacts yet',
    edits: EDITS.clientContacts,
  });
  const drawAgency = createContactTable({
    tbody: agencyBody,
    addButton: addAgencyButton,
    owner: 'agency',
    kind: 'agency',
    emptyText: 'No agency contacts yet',
    edits: EDITS.agencyContacts,
  });
  definePanel(PANEL.clientContacts, drawClient);
  definePanel(PANEL.agencyContacts, drawAgency);
}
