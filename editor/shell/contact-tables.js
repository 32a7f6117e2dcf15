// Contact tables (role, name, phone, e-mail) of the client, the agency and
// the brand: one list of the record each, drawn into a table body.
import { state } from '../model/state.js';
import { save } from '../model/storage.js';
import { render, renderDebounced } from '../output/render.js';
import { makeRowsDraggable } from './row-drag.js';
import { PANEL, definePanel, redrawPanels } from './panels.js';
import { fillRowFromContact, offerContacts, scheduleRowSync } from './contacts-link.js';
import { toast } from './toast.js';
import { deleteCell, emptyRow, handleCell, inputCell, NO_TEXT_HELP, rowElement } from './table-cells.js';

const COLUMNS = 6;
const CONTACT_FILL = { phone: 'phone', email: 'email', role: 'role' };

// owner: the record key holding `contacts`; kind: the row kind the library knows it by.
export function createContactTable({ tbody, addButton, owner, kind, categoryHint, emptyText, panel, afterChange = () => {} }) {
  const contacts = () => contactList(owner);

  function changed() {
    afterChange();
    save();
  }

  function setField(i, field, value) {
    contacts()[i][field] = value;
    changed();
    renderDebounced();
    scheduleRowSync(kind, i);
  }

  function redraw() {
    redrawPanels(panel);
    changed();
    render();
  }

  function fillFromLibrary(i, contact) {
    fillRowFromContact(contacts()[i], contact, CONTACT_FILL);
    redraw();
    toast(`Filled from contacts: ${contact.name}`);
  }

  function rowFor(contact, i) {
    const row = rowElement(i);
    const nameCell = inputCell(contact.name, (v) => setField(i, 'name', v), { id: `${kind}-name-${i}`, placeholder: 'Name', class: 'cell-name' });
    offerContacts(nameCell.firstChild, categoryHint, (picked) => fillFromLibrary(i, picked));
    row.append(
      handleCell(),
      inputCell(contact.role, (v) => setField(i, 'role', v), { placeholder: 'Role', class: 'cell-role' }),
      nameCell,
      inputCell(contact.phone, (v) => setField(i, 'phone', v), { placeholder: 'Phone', inputmode: 'tel', class: 'cell-phone' }),
      inputCell(contact.email, (v) => setField(i, 'email', v), { placeholder: 'Email', inputmode: 'email', class: 'cell-email', ...NO_TEXT_HELP }),
      deleteCell(() => {
        contacts().splice(i, 1);
        redraw();
      }),
    );
    return row;
  }

  function renderTable() {
    const list = contacts();
    tbody.replaceChildren(...(list.length ? list.map(rowFor) : [emptyRow(COLUMNS, emptyText)]));
    makeRowsDraggable(tbody, list, () => {
      redrawPanels(panel);
      afterChange();
      render();
    });
  }

  addButton.addEventListener('click', () => {
    contacts().push({ role: '', name: '', phone: '', email: '' });
    redraw();
  });
  return { render: renderTable };
}

function contactList(owner) {
  const holder = (state.data[owner] ??= {});
  if (!Array.isArray(holder.contacts)) holder.contacts = [];
  return holder.contacts;
}

export function mountJobContactTables({ clientBody, addClientButton, agencyBody, addAgencyButton }) {
  const client = createContactTable({
    tbody: clientBody,
    addButton: addClientButton,
    owner: 'client',
    kind: 'client',
    categoryHint: 'Client',
    emptyText: 'No client contacts yet',
    panel: PANEL.clientContacts,
  });
  const agency = createContactTable({
    tbody: agencyBody,
    addButton: addAgencyButton,
    owner: 'agency',
    kind: 'agency',
    categoryHint: 'Agency',
    emptyText: 'No agency contacts yet',
    panel: PANEL.agencyContacts,
  });
  definePanel(PANEL.clientContacts, client.render);
  definePanel(PANEL.agencyContacts, agency.render);
}
