// Contact tables (role, name, phone, e-mail): the brand's key contacts, drawn
// in the Brand profile view and in the sheet's Brand Profile section, and
// the client's and the agency's in Job Information. Each draws one list of
// the record into a table body.
import { state } from '../model/state.js';
import { EDITS } from './edits.js';
import { PANEL, definePanel } from './panels.js';
import { createTable } from './table-controller.js';
import { deleteCell, handleCell, inputCell, NO_TEXT_HELP, rowElement } from './table-cells.js';
import { pickContactInto } from './contact-pick.js';
import { libraryHooks } from './library-hooks.js';

const COLUMNS = 6;

// owner: the record key holding `contacts`; kind: the people kind of the rows
// (client, agency, brand); idPrefix: names their name inputs (the kind when
// absent); phoneLabel: the phone column's placeholder; contactHint: the
// library category the name autocomplete lists first.
export function createContactTable({
  tbody, addButton, owner, kind, idPrefix = kind, contactHint, emptyText, edits, phoneLabel = 'Phone',
}) {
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
    const name = cell('name', { id: `${idPrefix}-name-${i}`, placeholder: 'Name', class: 'cell-name' });
    libraryHooks().attachContactAutocomplete(name.firstChild, contactHint, (entry) => pickContactInto(table, i, entry, kind));
    const row = rowElement(i);
    row.append(
      handleCell(),
      cell('role', { placeholder: 'Role', class: 'cell-role' }),
      name,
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

// The one list of key contacts, drawn in both places; only one of them is
// on screen at a time, and showing a view redraws its copy.
export function mountBrandContactTables(places) {
  const draws = places.map(({ body, addButton, idPrefix }) =>
    createContactTable({
      tbody: body,
      addButton,
      owner: 'brand',
      kind: 'brand',
      idPrefix,
      emptyText: 'No key contacts yet',
      edits: EDITS.brandContacts,
      phoneLabel: 'Mobile',
      contactHint: 'Crew',
    }),
  );
  definePanel(PANEL.brandContacts, () => draws.forEach((draw) => draw()));
}
