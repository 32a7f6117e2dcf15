// The cloud sync at the size of years of work, against the local backend
// (real PostgreSQL, real policies): a library of 5,000 contacts pushed from
// the outbox, as after a first sign-in, then pulled on a fresh device (time
// and requests for each); and what noting a change in the outbox adds to a
// keystroke in the Library (the store write with and without the note,
// median and 95th percentile over 2,000 edits).
//
//   node bench/cloud-sync.mjs
import { performance } from 'node:perf_hooks';
import { setTimeout as sleep } from 'node:timers/promises';
import * as supabaseJs from '@supabase/supabase-js';
import { startLocalBackend } from '../cloud/local/server.mjs';
import { blankContact } from '../editor/model/library/contacts.js';

const CONTACTS = 5000;
const EDITS = 2000;
const requests = [];

const backend = await startLocalBackend();
try {
  const settings = JSON.stringify({ supabaseUrl: backend.url, supabaseAnonKey: backend.anonKey });
  globalThis.document = { getElementById: (id) => (id === 'tessaryn-cloud' ? { textContent: settings, remove() {} } : null) };
  await import('../editor/model/app-config.js');
  delete globalThis.document;
  globalThis.supabase = supabaseJs;
  const fetchAsBefore = globalThis.fetch;
  globalThis.fetch = (input, init) => {
    requests.push(String(typeof input === 'string' ? input : input.url));
    return fetchAsBefore(input, init);
  };

  const { hostBackend, useBackend } = await import('../editor/model/kv-store.js');
  useBackend(hostBackend(new Map(), () => {}));
  const { state } = await import('../editor/model/state.js');
  const { storeLibraryEntries, setLibraryChangeQueue } = await import('../editor/model/library/library-store.js');
  const { AuthService } = await import('../editor/cloud/auth-service.js');
  const { CloudService } = await import('../editor/cloud/cloud-service.js');
  const { pendingChanges } = await import('../editor/cloud/cloud-outbox.js');

  const signUp = supabaseJs.createClient(backend.url, backend.anonKey, { auth: { persistSession: false } });
  await signUp.auth.signUp({ email: 'bench@example.com', password: 'harbour lights' });
  await AuthService.signIn({ email: 'bench@example.com', password: 'harbour lights' });
  CloudService.mount();

  const contactsDB = Array.from({ length: CONTACTS }, (_, i) =>
    Object.assign(blankContact(), { name: `Person ${i}`, role: 'Gaffer', phone: `04${String(i).padStart(8, '0')}`, email: `p${i}@example.test` }));
  state.data = { contactsDB, locationsDB: [], brand: {} };
  state.app = { brandProfile: null };

  storeLibraryEntries('contacts', contactsDB);
  requests.length = 0;
  let start = performance.now();
  CloudService.flushAll();
  while (pendingChanges('contacts').length || CloudService.status() === 'syncing') await sleep(5);
  console.log(`push ${CONTACTS} contacts: ${(performance.now() - start).toFixed(0)} ms, ${requests.length} request(s), status ${CloudService.status()}`);

  requests.length = 0;
  start = performance.now();
  const pulled = await CloudService.pullContacts();
  console.log(`pull on a fresh device: ${pulled.length} contacts in ${(performance.now() - start).toFixed(0)} ms, ${requests.length} request(s)`);

  const time = (edit) => {
    const samples = [];
    for (let i = 0; i < EDITS; i++) {
      const entry = contactsDB[i % CONTACTS];
      entry.notes = `note ${i}`;
      const t = performance.now();
      edit(entry);
      samples.push(performance.now() - t);
    }
    samples.sort((a, b) => a - b);
    return `median ${samples[EDITS / 2].toFixed(3)} ms, p95 ${samples[Math.floor(EDITS * 0.95)].toFixed(3)} ms`;
  };
  console.log(`keystroke store write with the outbox note: ${time((entry) => storeLibraryEntries('contacts', [entry]))}`);
  setLibraryChangeQueue(() => {});
  console.log(`keystroke store write without it:        ${time((entry) => storeLibraryEntries('contacts', [entry]))}`);
  await AuthService.signOut();
} finally {
  await backend.stop();
}
