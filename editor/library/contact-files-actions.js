// The contacts library to and from the files phones and mail programs keep:
// "Export…" writes vCard 4.0 or CSV through the host's save panel; "Import…",
// and a vCard or CSV file dropped on the contacts view, read one into the
// import review, where the producer ticks who joins the library.
import { state } from '../model/state.js';
import { contactFileFormats, reviewImportedContacts } from '../model/library/contact-files.js';
import { reviewImportedPeople } from './import-review.js';

// Far above any address book a producer keeps (thousands of cards are a few
// megabytes); a larger file is refused before it is read as text.
const MAX_FILE_MB = 20;
const FORMATS = [
  { extension: 'vcf', label: 'vCard', write: (files, contacts) => files.toVCard(contacts), read: (files, text) => files.fromVCard(text) },
  { extension: 'csv', label: 'CSV', write: (files, contacts) => files.toCsv(contacts), read: (files, text) => files.fromCsv(text) },
];
const CHOOSE_A_FILE = 'Choose a vCard (.vcf) or CSV (.csv) file of contacts';

let nodes = null;
let services = null;

// nodes: { view, exportButton, importButton };
// services: { invoke(name, params), loadScript(name), chooseOne(message, opts), toast(text) }
export function mountContactFiles(viewNodes, viewServices) {
  nodes = viewNodes;
  services = viewServices;
  nodes.exportButton.addEventListener('click', exportContacts);
  nodes.importButton.addEventListener('click', importFromPanel);
}

// Files dropped from the file manager on the contacts view reach the page through the host.
export const contactFilesDropReceiver = Object.freeze({
  accepts: ({ x, y }) => Boolean(nodes) && !nodes.view.hidden && nodes.view.contains(document.elementFromPoint(x, y)),
  dragOver: (over, point) => nodes?.view.classList.toggle('drag-over', over && contactFilesDropReceiver.accepts(point)),
  take: (files) => {
    const file = files.find(formatOf);
    if (!file) return void services.toast(CHOOSE_A_FILE);
    return importFile(file);
  },
});

const formatOf = (file) => FORMATS.find(({ extension }) => file.name.toLowerCase().endsWith(`.${extension}`));
const contactsCount = (n) => `${n} contact${n === 1 ? '' : 's'}`;
const fileName = (path) => path.slice(path.lastIndexOf('/') + 1);

async function exportContacts() {
  const contacts = state.data.contactsDB ?? [];
  if (!contacts.length) {
    services.toast('No contacts to export yet');
    return;
  }
  const picked = await services.chooseOne(`Export ${contactsCount(contacts.length)} as:`, {
    title: 'Export contacts',
    options: FORMATS.map(({ label, extension }) => `${label} (.${extension})`),
  });
  if (picked === null) return;
  const format = FORMATS[picked];
  try {
    const path = await services.invoke('pick_contacts_save_path', { format: format.extension });
    if (!path) return;
    const files = contactFileFormats(await services.loadScript('contact-files'));
    await services.invoke('write_contacts_file', { path, content: format.write(files, contacts) });
    services.toast(`Exported ${contactsCount(contacts.length)} to ${fileName(path)}`);
  } catch (err) {
    console.error(err);
    services.toast(`Couldn't export contacts: ${err?.message ?? err}`);
  }
}

async function importFromPanel() {
  try {
    const path = await services.invoke('pick_contacts_open_path');
    if (!path) return;
    const { name, mimeType, base64 } = await services.invoke('read_dropped_file', { path });
    await importFile(new File([Uint8Array.fromBase64(base64)], name, { type: mimeType }));
  } catch (err) {
    console.error(err);
    services.toast(`Couldn't import contacts: ${err?.message ?? err}`);
  }
}

async function importFile(file) {
  const format = formatOf(file);
  if (!format) return services.toast(CHOOSE_A_FILE);
  if (file.size > MAX_FILE_MB * 1024 * 1024) return services.toast(`That file is too large to import (over ${MAX_FILE_MB} MB)`);
  let files;
  try {
    files = contactFileFormats(await services.loadScript('contact-files'));
  } catch (err) {
    console.error(err);
    return services.toast("Couldn't load the contact file reader");
  }
  const people = readPeople(format, files, await file.arrayBuffer());
  if (!people) return services.toast(`Couldn't read that file: it is not a ${format.label} file of contacts`);
  if (!people.length) return services.toast(`Couldn't find any contacts in that ${format.label} file`);
  reviewImportedPeople(`Import from ${format.label}`, reviewImportedContacts(state.data.contactsDB ?? [], people));
}

// Null when the bytes are not UTF-8 text, or not a file of the format.
function readPeople(format, files, bytes) {
  try {
    return format.read(files, new TextDecoder('utf-8', { fatal: true }).decode(bytes));
  } catch (err) {
    console.warn(err);
    return null;
  }
}
