// The contacts library as the files phones and mail programs exchange: vCard
// 4.0 and CSV out, vCard (3.0 or 4.0) and CSV in. The parsers are handed in
// (ical.js as `ICAL`, papaparse as `Papa`), as the page loads them only when
// a producer first uses these files.
import { blankContact, CONTACT_CATEGORIES, CONTACT_DEPARTMENTS, contactMatcher } from './contacts.js';

// Library fields without a vCard property of their own travel as extended
// properties, so a file written here reads back whole.
const EXTENDED_PROPERTIES = {
  agent: 'x-tessaryn-agent',
  abn: 'x-tessaryn-abn',
  preferredContact: 'x-tessaryn-preferred-contact',
  emergencyContact: 'x-tessaryn-emergency-contact',
  dietary: 'x-tessaryn-dietary',
  sourceProject: 'x-tessaryn-source-project',
};

// The CSV columns, headed as the Library's detail pane labels the fields.
const CSV_COLUMNS = [
  ['name', 'Name'],
  ['role', 'Role'],
  ['company', 'Company'],
  ['category', 'Category'],
  ['department', 'Department'],
  ['phone', 'Phone'],
  ['email', 'Email'],
  ['agent', 'Agent'],
  ['displayName', 'Display name'],
  ['abn', 'ABN'],
  ['preferredContact', 'Preferred contact'],
  ['emergencyContact', 'Emergency contact'],
  ['dietary', 'Dietary'],
  ['sourceProject', 'Source project'],
  ['notes', 'Notes'],
];

// Headers other programs write for the same fields, compared as letters and
// digits only.
const CSV_HEADER_ALIASES = {
  fullname: 'name',
  mobile: 'phone',
  mobilephone: 'phone',
  phonenumber: 'phone',
  emailaddress: 'email',
  title: 'role',
  jobtitle: 'role',
  organisation: 'company',
  organization: 'company',
};

// A cell a spreadsheet would run as a formula is written behind a quote
// mark; a phone number such as +61 411 234 567 is left as it is.
const FORMULA_START = /^(?:[=@\t\r]|[+-](?![\d\s().-]*$))/;
const ESCAPED_FORMULA = /^'(?=[=@\t\r+-])/;

const PREFERRED_CONTACTS = new Set(['both', 'sms', 'email']);
const { category: DEFAULT_CATEGORY, preferredContact: DEFAULT_PREFERRED } = blankContact();
const text = (value) => (value === undefined || value === null ? '' : String(value));
const headerKey = (header) => text(header).toLowerCase().replace(/[^a-z0-9]/g, '');

export function contactFileFormats({ ICAL, Papa }) {
  return {
    toVCard: (contacts) => contacts.map((entry) => vCardOf(ICAL, entry).toString()).join('\r\n') + '\r\n',
    fromVCard: (fileText) => parsedCards(ICAL, fileText).map(contactFromCard).map(withKnownChoices).filter(isSomeone),
    toCsv: (contacts) => csvOf(Papa, contacts),
    fromCsv: (fileText) => contactsFromCsv(Papa, fileText),
  };
}

// Each imported person as a row of the import review, marked as a duplicate
// when the merge would take them for a library entry or an earlier person of
// the same file; those who repeat no one start ticked. The row carries the
// whole entry, which joins the library when ticked.
export function reviewImportedContacts(library, incoming) {
  const known = contactMatcher(library);
  return incoming.map((entry) => {
    const match = known.find(entry);
    if (!match) known.add(entry);
    const { name, role, phone, email, category, sourceProject } = entry;
    const existingName = match ? text(match.name) : '';
    return { name, role, phone, email, category, sourceProject, entry, duplicate: Boolean(match), existingName, selected: !match };
  });
}

function vCardOf(ICAL, entry) {
  const card = new ICAL.Component('vcard');
  const add = (name, value, params = {}) => card.addProperty(new ICAL.Property([name, params, 'text', value]));
  add('version', '4.0');
  add('fn', text(entry.name));
  add('n', nameParts(text(entry.name)));
  if (entry.phone) add('tel', text(entry.phone), { type: 'cell' });
  if (entry.email) add('email', text(entry.email));
  if (entry.company || entry.department) add('org', [text(entry.company), text(entry.department)]);
  if (entry.role) add('title', text(entry.role));
  if (entry.category) add('categories', text(entry.category));
  if (entry.displayName) add('nickname', text(entry.displayName));
  if (entry.notes) add('note', text(entry.notes));
  for (const [field, name] of Object.entries(EXTENDED_PROPERTIES)) if (entry[field]) add(name, text(entry[field]));
  return card;
}

// N's family and given names: the last word is taken as the family name.
function nameParts(name) {
  const words = name.trim().split(/\s+/).filter(Boolean);
  return [words.length > 1 ? words.at(-1) : '', words.slice(0, words.length > 1 ? -1 : 1).join(' '), '', '', ''];
}

function parsedCards(ICAL, fileText) {
  const parsed = ICAL.parse(text(fileText));
  const roots = typeof parsed[0] === 'string' ? [parsed] : parsed;
  return roots.map((root) => new ICAL.Component(root)).filter((card) => card.name === 'vcard');
}

function contactFromCard(card) {
  const first = (name) => {
    const value = card.getFirstPropertyValue(name);
    return Array.isArray(value) ? value : text(value).trim();
  };
  const [company = '', department = ''] = [].concat(first('org')).map(text);
  const [family = '', given = ''] = [].concat(first('n')).map((part) => [].concat(part).join(' '));
  const categories = card.getAllProperties('categories').flatMap((property) => property.getValues().map(text));
  const entry = Object.assign(blankContact(), {
    name: first('fn') || [given, family].filter(Boolean).join(' '),
    phone: cellPhone(card),
    email: first('email'),
    company: company.trim(),
    department: department.trim(),
    role: first('title') || first('role'),
    category: categories.find((category) => CONTACT_CATEGORIES.includes(category)) ?? DEFAULT_CATEGORY,
    displayName: first('nickname'),
    notes: first('note'),
  });
  for (const [field, name] of Object.entries(EXTENDED_PROPERTIES)) entry[field] = first(name) || entry[field];
  return entry;
}

// A mobile number first: the library's phone is the one texts go to.
function cellPhone(card) {
  const phones = card.getAllProperties('tel');
  const isCell = (property) => [].concat(property.getParameter('type') ?? []).some((type) => /\bcell\b/i.test(type));
  const chosen = phones.find(isCell) ?? phones[0];
  return chosen ? text(chosen.getFirstValue()).replace(/^tel:/i, '').trim() : '';
}

function csvOf(Papa, contacts) {
  const rows = contacts.map((entry) => CSV_COLUMNS.map(([field]) => text(entry[field])));
  return Papa.unparse(
    { fields: CSV_COLUMNS.map(([, header]) => header), data: rows },
    { newline: '\r\n', escapeFormulae: FORMULA_START },
  );
}

function contactsFromCsv(Papa, fileText) {
  const fieldOf = new Map([
    ...CSV_COLUMNS.flatMap(([field, header]) => [[headerKey(header), field], [headerKey(field), field]]),
    ...Object.entries(CSV_HEADER_ALIASES),
  ]);
  const { data } = Papa.parse(text(fileText), { header: true, skipEmptyLines: 'greedy' });
  return data
    .map((row) => {
      const entry = blankContact();
      const split = {};
      for (const [header, value] of Object.entries(row)) {
        const cell = text(value).replace(ESCAPED_FORMULA, '').trim();
        const key = headerKey(header);
        if (key === 'firstname' || key === 'lastname') split[key] = cell;
        else if (fieldOf.has(key) && cell) entry[fieldOf.get(key)] = cell;
      }
      if (!entry.name) entry.name = [split.firstname, split.lastname].filter(Boolean).join(' ');
      return entry;
    })
    .map(withKnownChoices)
    .filter(isSomeone);
}

// Fields the Library offers as a choice keep one of its choices.
function withKnownChoices(entry) {
  if (!CONTACT_CATEGORIES.includes(entry.category)) entry.category = DEFAULT_CATEGORY;
  if (!CONTACT_DEPARTMENTS.includes(entry.department)) entry.department = '';
  if (!PREFERRED_CONTACTS.has(entry.preferredContact)) entry.preferredContact = DEFAULT_PREFERRED;
  return entry;
}

const isSomeone = (entry) => Boolean(entry.name || entry.phone || entry.email);
