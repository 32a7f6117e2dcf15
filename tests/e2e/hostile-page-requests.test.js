import assert from 'node:assert/strict';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { appTest } from './support/harness.js';
import { answerPanels } from './editor-actions.js';

const request = (method, params = {}) => JSON.stringify({ method, params });

// A request the host answers at once and that touches nothing.
async function assertStillAnswers(app) {
  const reply = JSON.parse(await app.postCommand(request('pick_pdf_save_path_missing')));
  assert.deepEqual(reply, { ok: false, error: 'Unknown command: pick_pdf_save_path_missing' });
}

appTest('a request nested 100,000 levels deep is refused and the host lives on', async (sandbox) => {
  const app = await sandbox.launch();
  const deep = `{"method":"read_callsheet","params":{"path":${'['.repeat(100_000)}${']'.repeat(100_000)}}}`;
  const reply = JSON.parse(await app.postCommand(deep));
  assert.deepEqual(reply, { ok: false, error: 'Malformed request: nested deeper than 64 levels' });
  await assertStillAnswers(app);
  await app.quit();
});

appTest('frames inside the page have no way to the host', async (sandbox) => {
  const app = await sandbox.launch();
  const secret = join(sandbox.root, 'secret.tessaryn');
  writeFileSync(secret, '{"name":"secret"}');
  const seen = await app.driver.executeAsyncScript((path, done) => {
    const frame = document.createElement('iframe');
    document.body.append(frame);
    const inner = frame.contentWindow;
    const handlers = inner.webkit?.messageHandlers;
    const probe = new inner.CustomEvent('tessaryn-bridge-probe', { cancelable: true });
    inner.document.dispatchEvent(probe);
    const text = JSON.stringify({ method: 'read_callsheet', params: { path } });
    const attempts = [handlers?.tessaryn, window.webkit?.messageHandlers?.tessaryn]
      .filter(Boolean)
      .map((handler) => handler.postMessage(text).then(String, (err) => `refused: ${err}`));
    const frameTakesDocuments = typeof inner.tessarynTakeHeldDocument;
    const framePosts = typeof inner.tessarynPostToHost;
    Promise.all(attempts).then((replies) =>
      done({ frameAnswersProbe: probe.defaultPrevented, frameTakesDocuments, framePosts, replies, topAnswersProbe: hostPresentInTop() }),
    );
    function hostPresentInTop() {
      const topProbe = new CustomEvent('tessaryn-bridge-probe', { cancelable: true });
      document.dispatchEvent(topProbe);
      return topProbe.defaultPrevented;
    }
  }, secret);
  assert.deepEqual(seen, { frameAnswersProbe: false, frameTakesDocuments: 'undefined', framePosts: 'undefined', replies: [], topAnswersProbe: true });
  await assertStillAnswers(app);
  await app.quit();
});

appTest('a document read for the page is handed over once, for its own ticket only, as ASCII JSON', async (sandbox) => {
  const app = await sandbox.launch();
  const path = join(sandbox.root, 'Pier Four.tessaryn');
  writeFileSync(path, '\uFEFF{"name":"Pier Four — Café 🎬"}');
  await answerPanels(app, [path]);
  assert.equal(JSON.parse(await app.postCommand(request('pick_open_path'))).result, path);
  const { result } = JSON.parse(await app.postCommand(request('read_callsheet', { path })));
  const outcomes = await app.driver.executeAsyncScript((ticket, done) => {
    const take = (asked) =>
      new Promise((resolve, reject) => tessarynTakeHeldDocument(asked, resolve, reject)).catch(
        (reason) => `refused: ${reason}`,
      );
    (async () => done([await take('0123456789abcdef0123456789abcdef'), await take(ticket), await take(ticket)]))();
  }, result.ticket);
  assert.deepEqual(outcomes, [
    'refused: no document is held for this ticket',
    '{"name":"Pier Four \\u2014 Caf\\u00e9 \\ud83c\\udfac"}',
    'refused: no document is held for this ticket',
  ]);
  assert.deepEqual(JSON.parse(outcomes[1]), { name: 'Pier Four — Café 🎬' });
  await app.quit();
});

appTest('store writes reach the host only through the host\'s own script, and a malformed batch stores nothing', async (sandbox) => {
  const app = await sandbox.launch();
  const pagePosts = await app.driver.executeAsyncScript((done) => {
    const batch = (key, value) => `${JSON.stringify({ ops: [[key, 0, 't1']], lengths: [5] })}\n${value}`;
    const posted = fetch('/store-writes/0123456789abcdef0123456789abcdef', { method: 'POST', body: batch('planted', 'value') });
    // The page hands its batches to the host's script; one cut short is refused whole.
    document.dispatchEvent(new CustomEvent('tessaryn-store', { detail: batch('planted', 'val') }));
    document.dispatchEvent(new CustomEvent('tessaryn-store', { detail: batch('kept', 'value') }));
    posted.finally(() => done(typeof tessarynPostToHost));
  });
  assert.equal(pagePosts, 'undefined');
  await assertStillAnswers(app);
  await app.quit();
  assert.equal(sandbox.readStore().get('kept'), 'value');
  assert.equal(sandbox.readStore().has('planted'), false);
});

appTest('a file\'s bytes reach the host only with their own command', async (sandbox) => {
  const pdf = join(sandbox.root, 'chosen.pdf');
  const app = await sandbox.launch();
  await answerPanels(app, [pdf]);
  assert.deepEqual(JSON.parse(await app.postCommand(request('pick_pdf_save_path', { defaultName: 'chosen' }))), { ok: true, result: pdf });

  const write = request('write_pdf_bytes', { path: pdf });
  const refusals = [
    [write, null, 'Command write_pdf_bytes: its bytes did not arrive'],
    [request('read_callsheet', { path: pdf }), [37, 80, 68, 70], 'Command read_callsheet takes no bytes'],
  ];
  for (const [text, bytes, error] of refusals) {
    assert.deepEqual(JSON.parse(await app.postCommand(text, bytes)), { ok: false, error });
  }
  assert.equal(existsSync(pdf), false);

  // Line feeds, NULs and high bytes arrive as they were sent.
  const bytes = [37, 80, 68, 70, 10, 0, 13, 10, 255, 128, 10];
  assert.deepEqual(JSON.parse(await app.postCommand(write, bytes)), { ok: true, result: null });
  assert.deepEqual([...readFileSync(pdf)], bytes);
  await app.quit();
});

appTest('a mail address reaches the opener without the fields that attach files', async (sandbox) => {
  const handedOver = sandbox.recordOpener();
  const app = await sandbox.launch();
  const open = async (url) => JSON.parse(await app.postCommand(request('open_url', { url })));

  const refused = 'the url holds control or text-direction characters';
  for (const url of ['mailto:a@b.c?subject=x%0D%0ABcc:e@f.g', 'https://example.com/\u202Egpj.exe']) {
    assert.deepEqual(await open(url), { ok: false, error: refused }, url);
  }
  assert.deepEqual(await open('mailto:ana@example.com?subject=Day%201&attach=/etc/passwd&ATTACHMENT=~/.ssh/id_rsa'), {
    ok: true,
    result: null,
  });
  assert.deepEqual(await handedOver(), ['mailto:ana@example.com?subject=Day%201']);
  await app.quit();
});

appTest('a flood of requests is refused past the bound and the window keeps answering', async (sandbox) => {
  const app = await sandbox.launch();
  const replies = await app.driver.executeAsyncScript((count, done) => {
    const rect = JSON.stringify({ method: 'render_webview_pdf_rect', params: { x: 0, y: 0, width: 20, height: 20 } });
    const answers = new Map();
    const onReply = (event) => {
      const [id, text] = [event.detail.slice(0, event.detail.indexOf('\n')), event.detail.slice(event.detail.indexOf('\n') + 1)];
      if (!id.startsWith('flood-')) return;
      answers.set(id, JSON.parse(text));
      if (answers.size === count) {
        document.removeEventListener('tessaryn-reply', onReply);
        done([...answers.values()].map((reply) => (reply.ok ? 'captured' : reply.error)));
      }
    };
    document.addEventListener('tessaryn-reply', onReply);
    for (let i = 0; i < count; i += 1) {
      document.dispatchEvent(new CustomEvent('tessaryn-request', { detail: `flood-${i}\n${rect}` }));
    }
  }, 200);
  const kinds = new Set(replies);
  assert.deepEqual([...kinds].sort(), ['Refused: 16 requests of this window are still unanswered', 'captured']);
  await assertStillAnswers(app);
  await app.quit();
});
