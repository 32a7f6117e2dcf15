// Contact tables (role, name, phone, e-mail) of the client and the agency:
// one list of the record each, drawn into a table body.
import { state } from '../model/state.js';
import { EDITS } from './edits.js';
import { PANEL, definePanel } from './panels.js';
import { createTable } from './table-controller.js';
import { deleteCell, handleCell, inputCell, NO_TEXT_HELP, rowElement } from './table-cells.js';
import { pickContactInto } from './contact-pick.js';
import { libraryHooks } from './library-hooks.js';

const COLUMNS = 6;

// owner: the record key holding `contacts`; kind: the people kind of the rows
// (client, agency, brand), which also names their name inputs; contactHint:
// the library category the name autocomplete lists first.
export function createContactTable({ tbody, addButton, owner, kind, contactHint, emptyText, edits }) {
  const table = createTable({
    list: () => state.data[owner]?.contacts,
    makeList: () => makeContactList(owner),
    newRow: () => ({ role: '', name: '', phone: '', email: '' }),
    edits,
    addButton,
  });

  function rowFor(contact, i) {
    const cell = (field, attrs) =>
      inputCell(contact[field], (v) => {
        table.setCell(i, field, v);
        libraryHooks().scheduleContactSync(kind, i);
      }, attrs);
    const name = cell('name', { id: `${kind}-name-${i}`, placeholder: 'Name', class: 'cell-name' });
    libraryHooks().attachContactAutocomplete(name.firstChild, contactHint, (entry) => pickContactInto(table, i, entry, kind));
    const row = rowElement(i);
    row.append(
      handleCell(),
      cell('role', { placeholder: 'Role', class: 'cell-role' }),
      name,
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
    contactHint: 'Client',
    emptyText: 'No client contacts yet',
    edits: EDITS.clientContacts,
  });
  const drawAgency = createContactTable({
    tbody: agencyBody,
    addButton: addAgencyButton,
    owner: 'agency',
    kind: 'agency',
    contactHint: 'Agency',
    emptyText: 'No agency contacts yet',
    edits: EDITS.agencyContacts,
  });
  definePanel(PANEL.clientContacts, drawClient);
  definePanel(PANEL.agencyContacts, drawAgency);
}
