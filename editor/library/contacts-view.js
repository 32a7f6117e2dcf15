// The Library's contacts: category pills with counts, search, the list and
// the detail pane of the selected entry.
import { state } from '../model/state.js';
import { save } from '../model/storage.js';
import {
  blankContact,
  categoryCounts,
  CONTACT_CATEGORIES,
  CONTACT_DEPARTMENTS,
  findContact,
  getInitials,
  listContacts,
  updateContactField,
} from '../model/library/contacts.js';
import { forgetLibraryEntry, storeLibraryEntries } from '../model/library/library-store.js';
import { createVirtualList } from './virtual-list.js';
import { addedLine, avatar, detailField, emptyState, node, onRowClicks, showText, withBoldAction } from './view-parts.js';

const ROW_HEIGHT_PX = 56;
const FOCUS_DELAY_MS = 50;
const FILTERS = [['all', 'All'], ...CONTACT_CATEGORIES.map((category) => [category, category])];
const PREFERRED = [['both', 'SMS + Email'], ['sms', 'SMS only'], ['email', 'Email only']];

let nodes = null;
let services = null;
let list = null;

// nodes: { pills, search, addButton, list, detail };
// services: { confirm(message, opts), toast(text), refreshLibraryCounts() }
export function mountContactsView(viewNodes, viewServices) {
  nodes = viewNodes;
  services = viewServices;
  list = createVirtualList(nodes.list, ROW_HEIGHT_PX, { makeRow: makeContactRow, fillRow: fillContactRow });
  onRowClicks(nodes.list, { select: selectContact, remove: deleteContact });
  nodes.pills.addEventListener('click', (event) => {
    const pill = event.target.closest('[data-filter]');
    if (pill) setContactsFilter(pill.dataset.filter);
  });
  nodes.search.addEventListener('input', renderContactsList);
  nodes.addButton.addEventListener('click', newContact);
}

export function renderContactsView() {
  renderContactsFilterPills();
  renderContactsList();
  renderContactDetail();
}

// Another window changed entry `id`: the detail pane is redrawn only when it
// shows that entry, so a field being typed in here keeps its focus.
export function renderContactsChange(id) {
  renderContactsFilterPills();
  renderContactsList();
  if (id === state.data.selectedContactId) renderContactDetail();
}

export function renderContactsFilterPills() {
  const counts = categoryCounts(state.data.contactsDB);
  const active = state.data.contactsFilter || 'all';
  nodes.pills.replaceChildren(
    ...FILTERS.map(([filter, label]) => {
      const pill = node('button', `filter-pill${filter === active ? ' active' : ''}`, `${label} · ${counts[filter] ?? 0}`);
      pill.type = 'button';
      pill.dataset.filter = filter;
      return pill;
    }),
  );
  services.refreshLibraryCounts();
}

function setContactsFilter(filter) {
  state.data.contactsFilter = filter;
  renderContactsFilterPills();
  renderContactsList();
  save();
}

export function renderContactsList() {
  const contacts = state.data.contactsDB ?? [];
  const shown = listContacts(contacts, state.data.contactsFilter, nodes.search.value);
  const empty = contacts.length
    ? emptyState('No contacts match your search', 'Try a different search term, or change the category filter.')
    : emptyState(
        'No contacts yet',
        withBoldAction('Contacts you add to call sheets will appear here automatically. Or click ', '+ Add contact', ' above.'),
      );
  list.show(shown, empty);
}

function makeContactRow() {
  const row = node('div', 'lib-row');
  const text = node('div', 'lib-row-text');
  text.append(node('div', 'lib-row-name'), node('div', 'lib-row-meta'));
  const remove = node('button', 'lib-row-delete', '×');
  remove.type = 'button';
  remove.title = 'Delete contact';
  row.append(avatar(''), text, node('span', 'lib-chip'), remove);
  return row;
}

function fillContactRow(row, entry) {
  const category = String(entry.category ?? '');
  const selected = entry.id === state.data.selectedContactId;
  const [initials, text, chip] = row.children;
  const [name, meta] = text.children;
  const rowClass = `lib-row cat-${category.toLowerCase()}${selected ? ' selected' : ''}`;
  if (row.className !== rowClass) row.className = rowClass;
  if (row.dataset.id !== entry.id) row.dataset.id = entry.id;
  showText(initials, getInitials(entry.name));
  showText(name, entry.name || 'Unnamed', entry.name ? 'lib-row-name' : 'lib-row-name unnamed');
  showText(meta, listMetaLine(entry));
  showText(chip, category);
}

function listMetaLine({ role = '', company = '', department = '' }) {
  if (company) return role ? `${role} · ${company}` : company;
  return department ? (role ? `${role} · ${department}` : department) : role;
}

export function selectContact(id) {
  state.data.selectedContactId = id;
  renderContactsList();
  renderContactDetail();
  save();
}

function newContact() {
  const entry = blankContact();
  state.data.contactsDB.push(entry);
  state.data.selectedContactId = entry.id;
  storeLibraryEntries('contacts', [entry]);
  renderContactsView();
  save();
  setTimeout(() => document.getElementById('contact-edit-name')?.focus(), FOCUS_DELAY_MS);
}

export async function deleteContact(id) {
  const entry = findContact(state.data, id);
  if (!entry) return;
  const name = entry.name || 'this contact';
  const yes = await services.confirm(
    `Delete ${name} from your contact library?\n\nThey will be removed from the library but remain on any existing call sheets.`,
    { title: 'Delete contact', confirmLabel: 'Delete', danger: true },
  );
  if (!yes) return;
  state.data.contactsDB = state.data.contactsDB.filter((candidate) => candidate.id !== id);
  if (state.data.selectedContactId === id) state.data.selectedContactId = null;
  forgetLibraryEntry('contacts', id);
  renderContactsView();
  save();
  services.toast('Deleted');
}

// Typing in the detail pane redraws the list and pills, not the pane, so the
// field keeps its focus.
function editField(id, field, value) {
  if (!updateContactField(state.data, id, field, value)) return;
  storeLibraryEntries('contacts', [findContact(state.data, id)]);
  renderContactsFilterPills();
  renderContactsList();
  save();
}

export function renderContactDetail() {
  const entry = findContact(state.data, state.data.selectedContactId);
  if (!entry) {
    nodes.detail.replaceChildren(
      emptyState('Select a contact to view and edit details', withBoldAction('Or click ', '+ Add contact', ' to create a new one.')),
    );
    return;
  }
  const field = (label, key, extra = {}) =>
    detailField({ label, value: entry[key] ?? '', onValue: (value) => editField(entry.id, key, value), ...extra });
  nodes.detail.replaceChildren(
    detailHeader(entry),
    field('Name', 'name', { id: 'contact-edit-name' }),
    field('Role', 'role', { placeholder: 'DOP / Wardrobe Stylist' }),
    field('Company', 'company'),
    field('Category', 'category', { kind: CONTACT_CATEGORIES.map((c) => [c, c]) }),
    field('Department', 'department', { kind: CONTACT_DEPARTMENTS.map((d) => [d, d || '—']) }),
    field('Phone', 'phone'),
    field('Email', 'email'),
    field('Agent', 'agent', { placeholder: 'TT / AC / SC' }),
    field('Display name', 'displayName', { placeholder: '(optional)' }),
    field('ABN', 'abn'),
    field('Preferred contact', 'preferredContact', { kind: PREFERRED }),
    field('Emergency contact', 'emergencyContact', { placeholder: 'Name + phone' }),
    field('Dietary', 'dietary', { placeholder: 'Vegetarian / GF / nut allergy' }),
    field('Source project', 'sourceProject', {
      placeholder: 'Where you met them — show / brand / campaign',
      title: 'Auto-filled from the PDF filename on import. Searchable.',
    }),
    field('Notes', 'notes', { kind: 'lines' }),
    addedLine(entry.createdAt, entry.usedCount, (n) => ` · used in ${n} call sheet${n === 1 ? '' : 's'}`),
  );
}

function detailHeader(entry) {
  const head = node('div', 'lib-detail-head');
  const title = node('div', 'lib-detail-title');
  title.append(entry.name ? node('h2', 'lib-detail-name', entry.name) : node('h2', 'lib-detail-name unnamed', 'New contact'));
  const roleLine = [entry.role, entry.department].filter(Boolean).join(' · ');
  if (roleLine) title.append(node('div', 'lib-detail-meta', roleLine));
  const remove = node('button', 'btn btn-ghost-danger', 'Delete');
  remove.type = 'button';
  remove.addEventListener('click', () => deleteContact(entry.id));
  head.append(avatar(entry.name, 'large'), title, remove);
  return head;
}
