// The local backend's sessions as the client library uses them: passwords
// checked against their bcrypt hash, refresh tokens rotated (with the short
// reuse a second window needs) and dead after sign-out, and one-time codes
// used once.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import pg from 'pg';
import { createClient } from '@supabase/supabase-js';
import { startLocalBackend } from '../../cloud/local/server.mjs';

let backend;
before(async () => {
  backend = await startLocalBackend();
});
after(() => backend?.stop());

const client = () => createClient(backend.url, backend.anonKey, { auth: { persistSession: false, autoRefreshToken: false } });

test('passwords are kept only as bcrypt hashes and a wrong one gets the backend\'s message', async () => {
  assert.equal((await client().auth.signUp({ email: 'eve@example.com', password: 'harbour lights' })).error, null);
  const db = new pg.Client(backend.connection);
  await db.connect();
  const { rows } = await db.query("select encrypted_password from auth.users where email = 'eve@example.com'");
  await db.end();
  assert.match(rows[0].encrypted_password, /^\$2[aby]\$10\$/);
  const wrong = await client().auth.signInWithPassword({ email: 'eve@example.com', password: 'harbour light' });
  assert.equal(wrong.error?.message, 'Invalid login credentials');
});

test('a refresh token is rotated, may be reused for a moment, and is dead after sign-out', async () => {
  const window1 = client();
  const { data } = await window1.auth.signInWithPassword({ email: 'eve@example.com', password: 'harbour lights' });
  const first = data.session.refresh_token;
  const refreshed = await client().auth.refreshSession({ refresh_token: first });
  assert.notEqual(refreshed.data.session.refresh_token, first);
  assert.equal((await client().auth.refreshSession({ refresh_token: first })).error, null, 'a second window refreshing at once');

  const signedIn = client();
  await signedIn.auth.setSession(refreshed.data.session);
  assert.equal((await signedIn.auth.signOut()).error, null);
  assert.ok((await client().auth.refreshSession({ refresh_token: refreshed.data.session.refresh_token })).error);
});

test('a reset code signs in once and only for its own address', async () => {
  await client().auth.resetPasswordForEmail('eve@example.com');
  const { code } = backend.outbox.findLast((mail) => mail.to === 'eve@example.com');
  assert.match(code, /^\d{6}$/);
  assert.ok((await client().auth.verifyOtp({ email: 'nobody@example.com', token: code, type: 'recovery' })).error);
  const { data, error } = await client().auth.verifyOtp({ email: 'eve@example.com', token: code, type: 'recovery' });
  assert.equal(error, null);
  assert.equal(data.session.user.email, 'eve@example.com');
  assert.equal((await client().auth.verifyOtp({ email: 'eve@example.com', token: code, type: 'recovery' })).error?.message,
    'Token has expired or is invalid');
});
