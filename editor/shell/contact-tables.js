// Contact tables (role, name, phone, e-mail): the brand's key contacts, drawn
// in the Brand profile view and in the sheet's Brand Profile section, and
// the client's and the agency's in Job Information. Each draws one list of
// the record into a table body.
import { state } from '../model/state.js';
import { EDITS } from './edits.js';
import { PANEL, definePanel } from './panels.js';
import { createTable } from './table-controller.js';
import { deleteCell, handleCell, inputCell, NO_TEXT_HELP, rowElement } from './table-cells.js';

const COLUMNS = 6;

// owner: the record key holding `contacts`; kind: names the rows' name
// inputs; phoneLabel: the phone column's placeholder; contactHint: the
// library category the name inputs suggest contacts from.
function createContactTable({ tbody, addButton, owner, kind, emptyText, edits, phoneLabel = 'Phone', contactHint }) {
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
      cell('name', { id: `${kind}-name-${i}`, placeholder: 'Name', class: 'cell-name', 'data-contact-hint': contactHint }),
      cell('phone', { placeholder: phoneLabel, inputmode: 'tel', class: 'cell-phone' }),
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
    contactHint: 'Client',
  });
  const drawAgency = createContactTable({
    tbody: agencyBody,
    addButton: addAgencyButton,
    owner: 'agency',
    kind: 'agency',
    emptyText: 'No agency contacts yet',
    edits: EDITS.agencyContacts,
    contactHint: 'Agency',
  });
  definePanel(PANEL.clientContacts, drawClient);
  definePanel(PANEL.agencyContacts, drawAgency);
}

// The one list of key contacts, drawn in both places; only one of them is
// on screen at a time, and showing a view redraws its copy.
export function mountBrandContactTables(places) {
  const draws = places.map(({ body, addButton, kind }) =>
    createContactTable({
      tbody: body,
      addButton,
      owner: 'brand',
      kind,
      emptyText: 'No key contacts yet',
      edits: EDITS.brandContacts,
      phoneLabel: 'Mobile',
      contactHint: 'Crew',
    }),
  );
  definePanel(PANEL.brandContacts, () => draws.forEach((draw) => draw()));
}
