// The libraries at the size of years of work: 5,000 contacts and 1,000
// locations. In the real app it times, per keystroke, a crew name input from
// the input event to the suggestions laid out, and the Library's search boxes
// (contacts, then locations) from the input event to the filtered list laid
// out (median and 95th percentile over 200 keystrokes each; the crew figure
// includes the crew row's own edit: the save and the row sync's timer).
// First, in node, the merge of a 200-person document into that library, as
// an open runs it.
//
//   xvfb-run -a dbus-run-session -- node bench/library.mjs [APP…]
//
// Each APP named (an earlier build kept aside, say) is measured in turn, so
// two builds compare under the same load; by default, the build's own. A
// kept build must still be called `tessaryn`: the harness finds the app's
// process by that name.
import { resolve } from 'node:path';
import { blank } from '../editor/model/record.js';
import { blankContact } from '../editor/model/library/contacts.js';
import { blankLocation } from '../editor/model/library/locations.js';
import { mergeSheetIntoLibraries } from '../editor/model/library/merge.js';
import { inSandbox } from './in-sandbox.mjs';

const CONTACTS = 5000;
const LOCATIONS = 1000;
const KEYSTROKES = 200;
const DOCUMENT_PEOPLE = 200;
const FIRST = ['Ana', 'Ben', 'Cleo', 'Dev', 'Effie', 'Finn', 'Gia', 'Hugo', 'Isla', 'Jack', 'Kiri', 'Liam'];
const LAST = ['Lima', 'Roe', 'Ng', 'Smith', 'Dupont', 'Khan', 'Ortiz', 'Walsh', 'Müller', 'Tanaka'];
const ROLES = ['Gaffer', 'DOP', 'Key Grip', 'Stylist', 'Producer', 'Runner', 'Sound Recordist', 'Art Director'];
const CATEGORIES = ['Crew', 'Cast', 'Production', 'Agency', 'Client', 'Vendor'];

function person(i) {
  return {
    name: `${FIRST[i % FIRST.length]} ${LAST[Math.floor(i / FIRST.length) % LAST.length]} ${i}`,
    role: ROLES[i % ROLES.length],
    phone: `04${String(i).padStart(8, '0')}`,
    email: `person${i}@example.test`,
  };
}

function library() {
  const contactsDB = Array.from({ length: CONTACTS }, (_, i) =>
    Object.assign(blankContact(), person(i), { category: CATEGORIES[i % CATEGORIES.length], company: `Company ${i % 300}` }),
  );
  const locationsDB = Array.from({ length: LOCATIONS }, (_, i) =>
    Object.assign(blankLocation(), { name: `Location ${i}`, address: `${i} Harbour Road`, contact: person(i).name, usedCount: i % 7 }),
  );
  return { contactsDB, locationsDB };
}

function sheet() {
  const record = blank();
  record.id = 'cs_1700000000000_libry';
  record.crew = [{ role: '', name: '', agt: '', mobile: '', email: '', days: { 1: { required: true, calltime: '' } } }];
  return Object.assign(record, library());
}

// One keystroke: the input event on the field, timed to the layout of what
// it drew. Each keystroke is its own call, so timers and frames run between.
function typeAndTime(selector, text, drawn) {
  const input = document.querySelector(selector);
  if (document.activeElement !== input) input.focus();
  const started = performance.now();
  input.value = text;
  input.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertText', data: text.at(-1) }));
  if (!document.querySelector(drawn)) return { error: `nothing drawn for "${text}"` };
  document.body.offsetHeight;
  return { ms: performance.now() - started };
}

// Queries that grow and shrink as typing does: "an", "ana", "an", …
function typedQueries(words) {
  return Array.from({ length: KEYSTROKES }, (_, i) => {
    const word = words[Math.floor(i / 4) % words.length];
    return word.slice(0, 2 + (i % 4 === 3 ? 1 : i % 4));
  });
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

const fmt = (ms) => `${ms.toFixed(2)} ms`;
const report = (label, samples) =>
  console.log(`${label} over ${samples.length} keystrokes: median ${fmt(percentile(samples, 50))}, p95 ${fmt(percentile(samples, 95))}`);

async function inTheApp(binary) {
  if (binary) console.log(`${binary}:`);
  await inSandbox(async (sandbox) => {
    sandbox.seedStore({ callsheet_app_v1: JSON.stringify(sheet()) });
    const app = await sandbox.launch({ binary, readyTimeoutMs: 5 * 60_000 });
    const run = async (selector, queries, drawn) => {
      const samples = [];
      for (const text of queries) {
        const { ms, error } = await app.run(typeAndTime, selector, text, drawn);
        if (error) return { error };
        samples.push(ms);
      }
      return samples;
    };

    const suggestions = await run('#crew-name-0', typedQueries(['ana', 'gaf', 'ben', 'sty', 'wal']), '.autocomplete-dropdown');
    if (suggestions.error) throw new Error(suggestions.error);
    report(`crew name keystroke to suggestions drawn (${CONTACTS} contacts)`, suggestions);

    await app.run(() => document.querySelector('.view-tab[data-view="library"]').click());
    const search = await run('#contactsSearch', typedQueries(['ana', 'gaf', 'ben', 'sty', 'wal']), '#contactsListBody .lib-row, #contactsListBody .lib-empty');
    if (search.error) throw new Error(search.error);
    report(`Library search keystroke to filtered list drawn (${CONTACTS} contacts)`, search);

    await app.run(() => document.querySelector('#view-contacts .sub-tab[data-view="locations"]').click());
    const places = await run('#locationsSearch', typedQueries(['har', 'loc', 'ana', 'roa', '123']), '#locationsListBody .lib-row, #locationsListBody .lib-empty');
    if (places.error) throw new Error(places.error);
    report(`Library locations search keystroke to filtered list drawn (${LOCATIONS} locations)`, places);
    await app.quit();
  });
}

function mergeOnOpen() {
  const samples = [];
  for (let run = 0; run < 20; run++) {
    const record = blank();
    Object.assign(record, library());
    // Half the document's people are in the library already, half are new.
    record.crew = Array.from({ length: DOCUMENT_PEOPLE }, (_, i) => ({ ...person(i % 2 ? i : CONTACTS + i), mobile: '' }));
    const started = performance.now();
    mergeSheetIntoLibraries(record);
    samples.push(performance.now() - started);
  }
  console.log(`merge of a ${DOCUMENT_PEOPLE}-person document into ${CONTACTS} contacts (node, 20 runs): ` +
    `median ${fmt(percentile(samples, 50))}, p95 ${fmt(percentile(samples, 95))}`);
}

mergeOnOpen();
for (const binary of process.argv.length > 2 ? process.argv.slice(2).map((path) => resolve(path)) : [undefined]) await inTheApp(binary);
