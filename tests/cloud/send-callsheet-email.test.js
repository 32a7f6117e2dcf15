// The send function under Deno, called as the app calls it: only a signed-in
// user sends, the message leaves from the project's sender with the
// producer's address as Reply-To, malformed payloads are refused, and each
// user's sends per hour are limited.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createClient } from '@supabase/supabase-js';
import { startLocalBackend } from '../../cloud/local/server.mjs';
import { LOCAL_SENDER, localFunctions } from '../../cloud/local/function-routes.mjs';

const SENDS_PER_HOUR = 3;
let backend;
let functions;
before(async () => {
  functions = localFunctions({ sendsPerHour: SENDS_PER_HOUR });
  backend = await startLocalBackend({ functions });
});
after(() => backend?.stop());

const client = () => createClient(backend.url, backend.anonKey, { auth: { persistSession: false, autoRefreshToken: false } });

async function signedUp(email) {
  const supabase = client();
  assert.equal((await supabase.auth.signUp({ email, password: 'correct horse' })).error, null);
  return supabase;
}

const pdf = { fileName: 'Callsheet.pdf', mime: 'application/pdf', dataUrl: 'data:application/pdf;base64,JVBERi0xLjcK' };
const notes = { fileName: 'notes.txt', mime: '', dataUrl: 'data:text/plain;base64,aGk=' };
const payload = {
  from: 'Pat Producer <pat@studio.example>',
  to: [{ name: 'Ann', email: 'ann@crew.example', role: 'Gaffer' }],
  cc: [{ name: 'Exec', email: 'exec@studio.example' }],
  bcc: [{ name: '', email: 'cast@talent.example' }],
  subject: 'Call sheet — Day 1',
  body: 'Hi all\n\t\tCALL 07:00',
  attachments: [pdf, notes],
};

test('a signed-in user\'s call sheet goes out from the project sender with every recipient and attachment', async () => {
  const pat = await signedUp('pat@studio.example');
  const { data, error } = await pat.functions.invoke('send-callsheet-email', { body: payload });
  assert.equal(error, null);
  assert.match(data.id, /^recorded_/);
  const sent = functions.sentMail.at(-1);
  assert.equal(sent.from, `"Pat Producer" <${LOCAL_SENDER}>`);
  assert.deepEqual(sent.reply_to, ['pat@studio.example']);
  assert.deepEqual([sent.to, sent.cc, sent.bcc], [['"Ann" <ann@crew.example>'], ['"Exec" <exec@studio.example>'], ['cast@talent.example']]);
  assert.equal(sent.subject, payload.subject);
  assert.equal(sent.text, payload.body);
  assert.deepEqual(sent.attachments, [
    { filename: 'Callsheet.pdf', content: 'JVBERi0xLjcK', content_type: 'application/pdf' },
    { filename: 'notes.txt', content: 'aGk=', content_type: 'text/plain' },
  ]);
  assert.match(sent.authorization, /^Bearer re_local_/);
});

test('no session, no send; malformed payloads are refused with the reason', async () => {
  const before = functions.sentMail.length;
  const anonymous = await client().functions.invoke('send-callsheet-email', { body: payload });
  assert.equal(anonymous.error?.context?.status, 401);

  const sam = await signedUp('sam@studio.example');
  for (const [broken, reason] of [
    [{ ...payload, to: [], cc: [], bcc: [] }, /No recipients/],
    [{ ...payload, to: [{ email: 'ann@crew.example\r\nBcc: all@x.example' }] }, /Not an e-mail address/],
    [{ ...payload, attachments: [{ fileName: 'x.pdf', dataUrl: 'https://elsewhere.example/x.pdf' }] }, /malformed/],
    [{ ...payload, to: Array.from({ length: 51 }, (_, i) => ({ email: `p${i}@crew.example` })) }, /more than 50/],
  ]) {
    const { data } = await sam.functions.invoke('send-callsheet-email', { body: broken });
    assert.equal(data.ok, false);
    assert.match(data.error, reason);
  }
  assert.equal(functions.sentMail.length, before, 'nothing reached the mail service');
});

test('a user\'s sends are limited per hour', async () => {
  const kim = await signedUp('kim@studio.example');
  for (let i = 0; i < SENDS_PER_HOUR; i++) {
    assert.ok((await kim.functions.invoke('send-callsheet-email', { body: payload })).data.id);
  }
  const { data } = await kim.functions.invoke('send-callsheet-email', { body: payload });
  assert.deepEqual([data.ok, /Send limit reached/.test(data.error)], [false, true]);
  const other = await signedUp('lou@studio.example');
  assert.ok((await other.functions.invoke('send-callsheet-email', { body: payload })).data.id, 'other users are not held up');
});
