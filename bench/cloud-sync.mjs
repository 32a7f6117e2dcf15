// The cloud sync at the size of years of work, against the local backend
// (real PostgreSQL, real policies): a library of 5,000 contacts pushed from
// the outbox, as after a first sign-in, then pulled on a fresh device (time
// and requests for each); what noting a change in the outbox adds to a
// keystroke in the Library (the store write with and without the note,
// median and 95th percentile over 2,000 edits); and the main thread's part
// of the push that follows a pause in typing (over 50 pushes). The backend
// runs in a process of its own, so its work is not counted as the editor's.
//
//   node bench/cloud-sync.mjs
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { performance } from 'node:perf_hooks';
import { setTimeout as sleep } from 'node:timers/promises';
import * as supabaseJs from '@supabase/supabase-js';
import { blankContact } from '../editor/model/library/contacts.js';

const CONTACTS = 5000;
const EDITS = 2000;
const PUSHES = 50;
const requests = [];

// → { url, anonKey, stop() } of `cloud/local/start.mjs --no-app`, once it
// has printed where it listens.
async function startBackendProcess() {
  const child = spawn(process.execPath, [new URL('../cloud/local/start.mjs', import.meta.url).pathname, '--no-app'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  let out = '';
  for await (const chunk of child.stdout) {
    out += chunk;
    const url = /supabaseUrl: (\S+)/.exec(out)?.[1];
    const anonKey = /supabaseAnonKey: (\S+)/.exec(out)?.[1];
    if (url && anonKey) {
      child.stdout.resume();
      return { url, anonKey, stop: () => (child.kill('SIGTERM'), once(child, 'exit')) };
    }
  }
  throw new Error(`the local backend did not start: ${out}`);
}

const backend = await startBackendProcess();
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

  const settled = async () => {
    while (pendingChanges('contacts').length || CloudService.status() === 'syncing') await sleep(5);
  };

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
  await settled();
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
  await settled();

  // The push a pause in typing starts: the main thread's part, from the
  // timer to the request handed to the network (the rest waits off it).
  const pushTasks = [];
  for (let i = 0; i < PUSHES; i++) {
    const entry = contactsDB[i];
    entry.notes = `pushed ${i}`;
    storeLibraryEntries('contacts', [entry]);
    const t = performance.now();
    CloudService.flushAll();
    await new Promise((resolve) => setImmediate(resolve));
    pushTasks.push(performance.now() - t);
    await settled();
  }
  pushTasks.sort((a, b) => a - b);
  console.log(`push of one edited entry among ${CONTACTS}, main-thread task: median ${pushTasks[PUSHES / 2].toFixed(3)} ms, ` +
    `p95 ${pushTasks[Math.floor(PUSHES * 0.95)].toFixed(3)} ms`);

  setLibraryChangeQueue(() => {});
  console.log(`keystroke store write without it:        ${time((entry) => storeLibraryEntries('contacts', [entry]))}`);
  await AuthService.signOut();
} finally {
  await backend.stop();
}
