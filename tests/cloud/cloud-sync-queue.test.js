// The editor's sync against the local backend (real PostgreSQL, real
// policies): changes within the pause go up in one request per kind, the
// outbox note leaves the page in the same store batch as the change it
// carries, deletes go through the outbox too, and a large library travels
// in slices up and pages down, as the platform's limits ask.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { setTimeout as sleep } from 'node:timers/promises';
import * as supabaseJs from '@supabase/supabase-js';
import { startLocalBackend } from '../../cloud/local/server.mjs';

let backend;
let editor;
const batches = [];
const requests = [];

// The editor reads the cloud's address from the served document.
function serveCloudSettings() {
  const settings = JSON.stringify({ supabaseUrl: backend.url, supabaseAnonKey: backend.anonKey });
  globalThis.document = { getElementById: (id) => (id === 'tessaryn-cloud' ? { textContent: settings, remove() {} } : null) };
  globalThis.supabase = supabaseJs;
  const fetchAsBefore = globalThis.fetch;
  globalThis.fetch = (input, init) => {
    const url = new URL(typeof input === 'string' ? input : input.url);
    requests.push(`${init?.method ?? 'GET'} ${url.pathname}`);
    return fetchAsBefore(input, init);
  };
}

async function loadEditor() {
  await import('../../editor/model/app-config.js');
  // Only the settings: with a document the client library takes this for a browser.
  delete globalThis.document;
  const { hostBackend, useBackend } = await import('../../editor/model/kv-store.js');
  const kv = hostBackend(new Map(), (text) => batches.push(text));
  useBackend(kv);
  const { state } = await import('../../editor/model/state.js');
  state.data = { contactsDB: [], locationsDB: [], brand: { companyName: '' } };
  state.app = { brandProfile: null };
  return {
    kv,
    state,
    ...(await import('../../editor/model/library/library-store.js')),
    ...(await import('../../editor/model/storage.js')),
    ...(await import('../../editor/cloud/auth-service.js')),
    ...(await import('../../editor/cloud/cloud-service.js')),
    ...(await import('../../editor/cloud/cloud-outbox.js')),
  };
}

async function settled(kind) {
  while (editor.pendingChanges(kind).length || editor.CloudService.status() === 'syncing') await sleep(20);
}

const pushes = (table) => requests.filter((r) => r === `POST /rest/v1/${table}`).length;

before(async () => {
  backend = await startLocalBackend();
  serveCloudSettings();
  editor = await loadEditor();
  editor.CloudService.mount();
  const supabase = supabaseJs.createClient(backend.url, backend.anonKey, { auth: { persistSession: false } });
  assert.equal((await supabase.auth.signUp({ email: 'ivy@example.com', password: 'harbour lights' })).error, null);
  await editor.AuthService.signIn({ email: 'ivy@example.com', password: 'harbour lights' });
});
after(async () => {
  await editor?.AuthService.signOut();
  await backend?.stop();
});

test('two contacts within the pause go up in one request, and a brand edit beside them in one of its own', async () => {
  const { state, storeLibraryEntries, syncBrandProfileToApp, kv } = editor;
  const ann = { id: 'c_ann', name: 'Ann', email: '', role: 'Gaffer' };
  const ben = { id: 'c_ben', name: 'Ben', phone: '0400' };
  state.data.contactsDB.push(ann, ben);
  storeLibraryEntries('contacts', [ann]);
  state.data.brand.companyName = 'Harbour Films';
  syncBrandProfileToApp();
  storeLibraryEntries('contacts', [ben]);
  ann.name = 'Ann Lee';
  kv.flush();
  const batch = batches.at(-1).split('\n')[0];
  for (const key of ['callsheet_contact_v1_c_ann', 'tessaryn_cloud_outbox_v1_contacts:c_ann', 'tessaryn_cloud_outbox_v1_brand:brand']) {
    assert.ok(batch.includes(key), `${key} leaves in the same batch`);
  }
  await settled('contacts');
  await settled('brand');
  assert.equal(pushes('contacts'), 1);
  assert.equal(pushes('brand_profiles'), 1);
  assert.equal(editor.CloudService.status(), 'synced');

  const client = (await import('../../editor/cloud/supabase-client.js')).getSupabase();
  const rows = (await client.from('contacts').select('client_id, name, email, blob').order('client_id')).data;
  assert.deepEqual(rows.map((r) => [r.client_id, r.name, r.email]), [['c_ann', 'Ann Lee', null], ['c_ben', 'Ben', null]],
    'an entry goes up as it is when the push leaves');
  assert.equal((await client.from('brand_profiles').select('company_name').single()).data.company_name, 'Harbour Films');
});

test('a deleted entry is deleted at the backend through the outbox', async () => {
  const { state, forgetLibraryEntry } = editor;
  state.data.contactsDB = state.data.contactsDB.filter((c) => c.id !== 'c_ben');
  forgetLibraryEntry('contacts', 'c_ben');
  assert.deepEqual(editor.pendingChanges('contacts').map((c) => [c.id, c.op]), [['c_ben', 'delete']]);
  await settled('contacts');
  const client = (await import('../../editor/cloud/supabase-client.js')).getSupabase();
  assert.deepEqual((await client.from('contacts').select('client_id')).data, [{ client_id: 'c_ann' }]);
});

test('a library larger than one request or one page goes up in slices and comes back whole', async () => {
  const { state, storeLibraryEntries, CloudService } = editor;
  const many = Array.from({ length: 1201 }, (_, i) => ({ id: `c_many_${String(i).padStart(4, '0')}`, name: `Person ${i}` }));
  state.data.contactsDB.push(...many);
  const pushedBefore = pushes('contacts');
  storeLibraryEntries('contacts', many);
  await settled('contacts');
  assert.equal(pushes('contacts') - pushedBefore, 3, 'three slices, each taken at the first attempt');
  assert.equal(CloudService.status(), 'synced');

  const pagesBefore = requests.filter((r) => r === 'GET /rest/v1/contacts').length;
  const pulled = await CloudService.pullContacts();
  assert.equal(requests.filter((r) => r === 'GET /rest/v1/contacts').length - pagesBefore, 2);
  assert.equal(new Set(pulled.map((c) => c.id)).size, 1 + many.length, 'every entry once, beside the earlier one');

  const doomed = many.slice(0, 150).map((c) => c.id);
  const deletesBefore = requests.filter((r) => r === 'DELETE /rest/v1/contacts').length;
  state.data.contactsDB = state.data.contactsDB.filter((c) => !doomed.includes(c.id));
  for (const id of doomed) editor.forgetLibraryEntry('contacts', id);
  await settled('contacts');
  assert.equal(requests.filter((r) => r === 'DELETE /rest/v1/contacts').length - deletesBefore, 2, 'deletes go up by the hundred');
  const left = await CloudService.pullContacts();
  assert.equal(left.length, 1 + many.length - doomed.length);
  assert.ok(!left.some((c) => doomed.includes(c.id)), 'exactly the deleted entries are gone');
});
