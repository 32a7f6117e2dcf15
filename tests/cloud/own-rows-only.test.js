// Each user reads and writes only their own rows and logo folder, on the real
// policies in PostgreSQL: through the client library against the local
// backend, and directly as the request role with a user's claims.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import pg from 'pg';
import { createClient } from '@supabase/supabase-js';
import { startLocalBackend } from '../../cloud/local/server.mjs';

let backend;
const client = () => createClient(backend.url, backend.anonKey, { auth: { persistSession: false, autoRefreshToken: false } });

async function signedUp(email, displayName) {
  const supabase = client();
  const { data, error } = await supabase.auth.signUp({ email, password: 'correct horse', options: { data: { display_name: displayName } } });
  assert.equal(error, null);
  return { supabase, id: data.user.id };
}

let ann;
let ben;
const ROWS = {
  brand_profiles: (id) => ({ user_id: id, company_name: 'Own Co', blob: { companyName: 'Own Co' } }),
  contacts: (id) => ({ user_id: id, client_id: 'c_1_aaaaa', name: 'Dee Gaffer', blob: { id: 'c_1_aaaaa' } }),
  locations: (id) => ({ user_id: id, client_id: 'l_1_aaaaa', name: 'Pier 4', blob: { id: 'l_1_aaaaa' } }),
};
const NAME = { brand_profiles: 'company_name', contacts: 'name', locations: 'name' };
const CONFLICT = { brand_profiles: 'user_id', contacts: 'user_id,client_id', locations: 'user_id,client_id' };

before(async () => {
  backend = await startLocalBackend();
  ann = await signedUp('ann@example.com', 'Ann');
  ben = await signedUp('ben@example.com', 'Ben');
  for (const [table, row] of Object.entries(ROWS)) {
    const { error } = await ann.supabase.from(table).upsert(row(ann.id), { onConflict: CONFLICT[table] });
    assert.equal(error, null, table);
  }
});
after(() => backend?.stop());

test('the sign-up makes a profile row that only its owner reads', async () => {
  const own = await ann.supabase.from('profiles').select('display_name').eq('id', ann.id).maybeSingle();
  assert.deepEqual(own.data, { display_name: 'Ann' });
  const other = await ben.supabase.from('profiles').select('*').eq('id', ann.id).maybeSingle();
  assert.equal(other.data, null);
});

test('another user neither sees nor changes a row, and cannot write one in its owner\'s name', async () => {
  for (const [table, row] of Object.entries(ROWS)) {
    assert.equal((await ann.supabase.from(table).select('*')).data.length, 1, table);
    assert.deepEqual((await ben.supabase.from(table).select('*')).data, [], table);

    await ben.supabase.from(table).update({ [NAME[table]]: 'taken' }).eq('user_id', ann.id);
    await ben.supabase.from(table).delete().eq('user_id', ann.id);
    const still = await ann.supabase.from(table).select('*').single();
    assert.deepEqual(still.data.blob, row(ann.id).blob, table);
    assert.equal(still.data[NAME[table]], row(ann.id)[NAME[table]], table);

    const forged = await ben.supabase.from(table).upsert(row(ann.id), { onConflict: CONFLICT[table] });
    assert.equal(forged.error?.code, '42501', table);
  }
});

test('an update cannot hand a row to another user', async () => {
  for (const table of Object.keys(ROWS)) {
    const moved = await ann.supabase.from(table).update({ user_id: ben.id }).eq('user_id', ann.id);
    assert.equal(moved.error?.code, '42501', table);
  }
});

test('an anonymous request reads nothing and writes nothing', async () => {
  const anonymous = client();
  for (const [table, row] of Object.entries(ROWS)) {
    assert.deepEqual((await anonymous.from(table).select('*')).data, [], table);
    assert.ok((await anonymous.from(table).insert(row(ann.id))).error, table);
  }
  assert.deepEqual((await anonymous.from('profiles').select('*')).data, []);
});

test('logos are written only under the user\'s own folder and read by anyone', async () => {
  const png = new Blob([new Uint8Array([137, 80, 78, 71, 1, 2, 3])], { type: 'image/png' });
  const logos = (user) => user.supabase.storage.from('brand-logos');
  assert.equal((await logos(ann).upload(`${ann.id}/logo.png`, png, { upsert: true, contentType: 'image/png' })).error, null);
  assert.equal((await logos(ann).upload(`${ann.id}/logo.png`, png, { upsert: true, contentType: 'image/png' })).error, null,
    'an upload with overwrite replaces the logo');
  assert.ok((await logos(ben).upload(`${ann.id}/logo.png`, png, { upsert: true })).error);
  assert.ok((await logos(ben).upload(`${ann.id}/other.png`, png)).error);
  assert.ok((await client().storage.from('brand-logos').upload(`${ann.id}/anon.png`, png)).error);

  const { publicUrl } = logos(ben).getPublicUrl(`${ann.id}/logo.png`).data;
  const fetched = await fetch(publicUrl);
  assert.equal(fetched.headers.get('content-type'), 'image/png');
  assert.deepEqual(new Uint8Array(await fetched.arrayBuffer()), new Uint8Array(await png.arrayBuffer()));
});

test('the policies hold for statements run directly as the request role', async () => {
  const db = new pg.Client(backend.connection);
  await db.connect();
  const as = async (claims, sql, params = []) => {
    await db.query('begin');
    try {
      await db.query("select set_config('request.jwt.claims', $1, true), set_config('role', $2, true)",
        [JSON.stringify(claims), claims.role]);
      return await db.query(sql, params);
    } finally {
      await db.query('rollback');
    }
  };
  const asBen = { role: 'authenticated', sub: ben.id };
  try {
    for (const table of Object.keys(ROWS)) {
      assert.equal((await as(asBen, `select * from public.${table}`)).rowCount, 0, table);
      assert.equal((await as(asBen, `update public.${table} set user_id = $1 where user_id = $2`, [ben.id, ann.id])).rowCount, 0, table);
      assert.equal((await as({ role: 'anon' }, `select * from public.${table}`)).rowCount, 0, table);
      await assert.rejects(as({ role: 'authenticated', sub: ann.id }, `update public.${table} set user_id = $1`, [ben.id]),
        { code: '42501' }, table);
    }
  } finally {
    await db.end();
  }
});
