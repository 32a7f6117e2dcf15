// The contacts library: the producer's people, kept in the record's
// `contactsDB`. Everything here reads and changes plain records; drawing,
// timers and the store are the callers'.
import { ID_PREFIX, newId } from '../ids.js';
import { guessDepartment, normalizeRole, titleCaseRole } from '../rules/roles.js';
import { libraryIndex, searchIndex } from './library-index.js';

export const CONTACT_CATEGORIES = Object.freeze(['Crew', 'Cast', 'Production', 'Agency', 'Client', 'Vendor']);

export const CONTACT_DEPARTMENTS = Object.freeze([
  '', 'Direction', 'Production', 'Camera', 'Lighting', 'Grip', 'Sound', 'Art', 'Wardrobe',
  'HMU', 'Locations', 'Transport', 'Catering', 'Post', 'Stills', 'Other',
]);

export const SUGGESTION_LIMIT = 7;
export const MIN_QUERY_LENGTH = 2;
export const MIN_SYNC_NAME_LENGTH = 3;

// The sheet's people lists, in the order the file-open merge visits them.
export const PEOPLE_KINDS = Object.freeze({
  crew: { list: (data) => data.crew, category: 'Crew', department: '' },
  cast: { list: (data) => data.cast, category: 'Cast', department: '' },
  agency: { list: (data) => data.agency?.contacts, category: 'Agency', department: '' },
  client: { list: (data) => data.client?.contacts, category: 'Client', department: '' },
  brand: { list: (data) => data.brand?.contacts, category: 'Crew', department: 'Production' },
});

export function blankContact() {
  return {
    id: newId(ID_PREFIX.contact),
    name: '',
    phone: '',
    email: '',
    role: '',
    company: '',
    category: 'Crew',
    department: '',
    agent: '',
    displayName: '',
    abn: '',
    emergencyContact: '',
    dietary: '',
    notes: '',
    preferredContact: 'both',
    sourceProject: '',
    createdAt: Date.now(),
    usedCount: 0,
  };
}

// The key two ways of writing one phone number share: digits only, an
// Australian +61 number written as its national 0 form.
export function normPhone(phone) {
  const digits = String(phone ?? '').replace(/\D/g, '');
  if (digits.startsWith('61') && digits.length === 11) return `0${digits.slice(2)}`;
  return digits;
}

export function getInitials(name) {
  const words = String(name ?? '').trim().split(/\s+/).filter(Boolean);
  if (words.length === 0) return '?';
  const first = words[0][0].toUpperCase();
  return words.length > 1 ? first + words.at(-1)[0].toUpperCase() : first;
}

const text = (value) => (value === undefined || value === null ? '' : String(value));
const lowerTrim = (value) => text(value).trim().toLowerCase();
const rowPhone = (row) => text(row.mobile) || text(row.phone);

// The people of a record, each with the category and department of its list.
function* peopleOf(data) {
  for (const kind of Object.values(PEOPLE_KINDS)) {
    const list = kind.list(data);
    if (!Array.isArray(list)) continue;
    for (const row of list) if (row && typeof row === 'object') yield { row, kind };
  }
}

// How the library knows a person again: an e-mail, else a phone key, else
// (for someone with neither) a name. `add` makes an entry known; `find`
// takes { name, email, phone } and returns the known entry or null.
export function contactMatcher(entries) {
  const index = { email: new Map(), phone: new Map(), name: new Map() };
  const add = (entry) => {
    const keys = { email: lowerTrim(entry.email), phone: normPhone(entry.phone), name: lowerTrim(entry.name) };
    for (const [tier, key] of Object.entries(keys)) if (key) index[tier].set(key, entry);
  };
  const find = ({ name, email, phone }) => {
    const mail = lowerTrim(email);
    const phoneKey = normPhone(phone);
    return (
      (mail && index.email.get(mail)) ||
      (phoneKey && index.phone.get(phoneKey)) ||
      (!mail && !phoneKey && index.name.get(lowerTrim(name))) ||
      null
    );
  };
  entries.forEach(add);
  return { add, find };
}

// Merges the people of `data` into `data.contactsDB`: the entry the library
// knows the person by is completed; everyone else becomes a new entry.
// Existing values always win. Returns the entries added or filled.
export function mergePeopleIntoContacts(data) {
  if (!Array.isArray(data.contactsDB)) data.contactsDB = [];
  const known = contactMatcher(data.contactsDB);
  const touched = new Set();
  for (const { row, kind } of peopleOf(data)) {
    if (!text(row.name).trim()) continue;
    const match = known.find({ name: row.name, email: row.email, phone: rowPhone(row) });
    if (match) {
      if (fillEmptyFields(match, row)) touched.add(match);
      continue;
    }
    const entry = Object.assign(blankContact(), {
      name: text(row.name),
      phone: rowPhone(row),
      email: text(row.email),
      role: text(row.role),
      category: kind.category,
      department: kind.department || guessDepartment(text(row.role)),
      agent: text(row.agt),
    });
    data.contactsDB.push(entry);
    known.add(entry);
    touched.add(entry);
  }
  return [...touched];
}

function fillEmptyFields(entry, row) {
  const offered = { phone: rowPhone(row), email: text(row.email), role: text(row.role), agent: text(row.agt) };
  let filled = false;
  for (const [field, value] of Object.entries(offered)) {
    if (!text(entry[field]) && value) {
      entry[field] = value;
      filled = true;
    }
  }
  return filled;
}

export function findContact(data, id) {
  return id ? (data.contactsDB ?? []).find((entry) => entry.id === id) ?? null : null;
}

// A sheet row of `kind` written into the library: the row's linked entry,
// else the first entry of that name, else a new one; the row is linked to it
// and its non-empty fields win. Returns the entry, or null for a row whose
// name is too short to be a person yet.
export function upsertContactFromRow(data, kindName, row) {
  const kind = PEOPLE_KINDS[kindName];
  const name = text(row?.name).trim();
  if (!kind || name.length < MIN_SYNC_NAME_LENGTH) return null;
  if (!Array.isArray(data.contactsDB)) data.contactsDB = [];
  const entry =
    findContact(data, row.contactId) ??
    data.contactsDB.find((candidate) => lowerTrim(candidate.name) === name.toLowerCase()) ??
    newEntryFor(data, row, kind);
  row.contactId = entry.id;
  const values = { name: text(row.name), role: text(row.role), phone: rowPhone(row), email: text(row.email), agent: text(row.agt) };
  for (const [field, value] of Object.entries(values)) if (value) entry[field] = value;
  if (!entry.department) entry.department = kind.department || guessDepartment(text(row.role)) || guessDepartment(text(entry.role));
  entry.category = kind.category;
  return entry;
}

function newEntryFor(data, row, kind) {
  const entry = Object.assign(blankContact(), {
    name: text(row.name),
    category: kind.category,
    department: kind.department || guessDepartment(text(row.role)),
  });
  data.contactsDB.push(entry);
  return entry;
}

const SUGGESTION_FIELDS = ['name', 'role', 'department', 'company'];
const SEARCH_FIELDS = ['name', 'role', 'department', 'company', 'email', 'phone', 'agent', 'sourceProject'];
const contactsIndex = libraryIndex({ listed: SEARCH_FIELDS, suggested: SUGGESTION_FIELDS }, (entry) => text(entry.name));

// At most seven named entries matching the typed text, in the library's
// order; with a category hint, that category first, each group in name order.
export function findContactSuggestions(contacts, query, categoryHint = '') {
  const q = lowerTrim(query);
  if (q.length < MIN_QUERY_LENGTH || !contacts?.length) return [];
  const index = contactsIndex(contacts);
  if (!categoryHint) {
    const suggests = (entry) => Boolean(text(entry.name)) && index.lowered.suggested(entry).includes(q);
    return firstMatches(contacts, suggests, SUGGESTION_LIMIT);
  }
  const hinted = [];
  const others = [];
  for (let i = 0; i < index.sorted.length && hinted.length < SUGGESTION_LIMIT; i++) {
    const entry = index.sorted[i];
    if (!text(entry.name) || !index.texts.suggested[i].includes(q)) continue;
    const group = entry.category === categoryHint ? hinted : others;
    if (group.length < SUGGESTION_LIMIT) group.push(entry);
  }
  return [...hinted, ...others].slice(0, SUGGESTION_LIMIT);
}

function firstMatches(entries, matches, limit) {
  const found = [];
  for (const entry of entries) {
    if (matches(entry)) found.push(entry);
    if (found.length === limit) break;
  }
  return found;
}

// The Library list: the category filter, the search, in name order.
export function listContacts(contacts, filter, search) {
  const scope = !filter || filter === 'all' ? 'all' : filter;
  const inScope = scope === 'all' ? undefined : (entry) => entry.category === scope;
  return searchIndex(contactsIndex(contacts ?? []), 'listed', lowerTrim(search), scope, inScope);
}

export function categoryCounts(contacts) {
  const counts = Object.fromEntries([['all', contacts?.length ?? 0], ...CONTACT_CATEGORIES.map((c) => [c, 0])]);
  for (const entry of contacts ?? []) if (entry.category in counts && entry.category !== 'all') counts[entry.category] += 1;
  return counts;
}

// A role typed on a crew or cast entry takes the role vocabulary's form; the
// job titles of clients and agencies stay as typed. Returns false for an id
// not in the library.
export function updateContactField(data, id, field, value) {
  const entry = findContact(data, id);
  if (!entry) return false;
  const asTyped = field === 'role' && ['Crew', 'Cast'].includes(entry.category) ? normalizeRole(titleCaseRole(value)) : value;
  entry[field] = asTyped;
  if (field === 'role' && entry.category === 'Crew') entry.department = guessDepartment(asTyped) || entry.department;
  return true;
}

// Row field ← entry field, filled from a picked entry where the row's is empty.
const FILLED_FROM_ENTRY = {
  crew: { role: 'role', agt: 'agent', mobile: 'phone', email: 'email' },
  cast: { mobile: 'phone', role: 'role' },
  contact: { phone: 'phone', email: 'email', role: 'role' },
};

// A library entry picked into a sheet row: the row takes its name and link
// always, and the other fields only where the row has nothing.
export function fillRowFromContact(row, entry, kindName) {
  const fills = FILLED_FROM_ENTRY[kindName] ?? FILLED_FROM_ENTRY.contact;
  row.name = text(entry.name);
  row.contactId = entry.id;
  for (const [rowField, entryField] of Object.entries(fills)) {
    if (!text(row[rowField]) && text(entry[entryField])) row[rowField] = text(entry[entryField]);
  }
}
