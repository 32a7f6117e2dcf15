import assert from 'node:assert/strict';
import { test } from 'node:test';
import { hostBackend, later, textChange } from '../../../editor/model/kv-store.js';

// A batch read as the host reads it: the head line, then the values cut by
// their lengths, which must take up the rest exactly.
function readBatch(text) {
  const cut = text.indexOf('\n');
  const { ops, lengths } = JSON.parse(text.slice(0, cut));
  let at = cut + 1;
  const values = lengths.map((length) => text.slice(at, (at += length)));
  assert.equal(at, text.length, 'the values take up the rest of the batch');
  return { ops, values };
}

function recordingBackend(snapshot = {}, options = {}) {
  const sent = [];
  let announce = () => {};
  const backend = hostBackend(snapshot, (text) => {
    sent.push(readBatch(text));
    announce();
  }, { pageId: 'p', ...options });
  const nextPost = () => new Promise((resolve) => (announce = resolve));
  return { backend, sent, nextPost };
}

// What the host does with a change: the stored text with a part replaced.
const applied = (before, [, , , , at, removed], text) => before.slice(0, at) + text + before.slice(at + removed);

test('reads come from the snapshot and the page’s own writes at once', () => {
  const { backend, sent } = recordingBackend({ a: '1' });
  backend.setItem('b', 2);
  backend.removeItem('a');
  assert.equal(backend.getItem('a'), null);
  assert.equal(backend.getItem('b'), '2');
  assert.deepEqual(backend.keys(), ['b']);
  assert.equal(sent.length, 0, 'nothing is sent before the writes are gathered');
});

test('gathered writes send each key’s latest value once, identical values once', async () => {
  const { backend, sent, nextPost } = recordingBackend();
  const posted = nextPost();
  // Lines and characters outside the basic plane: the values are cut by their lengths.
  const record = JSON.stringify({ logo: 'x'.repeat(1000), title: 'Jo\u00e3o \u{1F600}' }, null, 2);
  backend.setItem('cs_cs_1', 'draft');
  backend.setItem('cs_cs_1', record);
  backend.setItem('callsheet_app_v1', record);
  backend.setItem('gone', 'x');
  backend.removeItem('gone');
  await posted;
  assert.deepEqual(sent, [{ ops: [['cs_cs_1', 0, 'p.1'], ['callsheet_app_v1', 0, 'p.2'], ['gone', -1]], values: [record] }]);
});

test('flush sends pending writes at once, and the gathering timer sends nothing again', (t) => {
  t.mock.timers.enable({ apis: ['setTimeout'] });
  const { backend, sent } = recordingBackend();
  backend.flush();
  assert.equal(sent.length, 0);
  backend.setItem('k', 'v');
  backend.flush();
  assert.deepEqual(sent, [{ ops: [['k', 0, 'p.1']], values: ['v'] }]);
  t.mock.timers.tick(1000);
  assert.equal(sent.length, 1);
});

test('held writes wait until the hold settles, fulfilled or not; a flush asked for still sends at once', async (t) => {
  t.mock.timers.enable({ apis: ['setTimeout'] });
  const { backend, sent } = recordingBackend();
  for (const settle of ['resolve', 'reject']) {
    const hold = {};
    hold.promise = new Promise((resolve, reject) => Object.assign(hold, { resolve, reject }));
    backend.holdWritesUntil(hold.promise);
    backend.setItem('k', `held until ${settle}`);
    t.mock.timers.tick(1000);
    assert.equal(sent.length, 0, 'the timers send nothing while held');
    hold[settle](new Error('not drawn'));
    await hold.promise.catch(() => {});
    await null;
    assert.deepEqual(sent.pop()?.values, [`held until ${settle}`]);
  }
  backend.holdWritesUntil(new Promise(() => {}));
  backend.setItem('k', 'the window closes');
  backend.flush();
  assert.deepEqual(sent.pop()?.values, ['the window closes']);
});

test('writes coming steadily are sent once the longest wait is up, and the rest once they pause', (t) => {
  t.mock.timers.enable({ apis: ['setTimeout'] });
  const { backend, sent } = recordingBackend();
  const keystroke = (n) => backend.setItem('k', `v${n}`);
  for (let n = 1; n <= 9; n++) {
    keystroke(n);
    t.mock.timers.tick(50);
  }
  assert.equal(sent.length, 0, 'nothing is sent while the writes keep coming');
  keystroke(10);
  t.mock.timers.tick(50);
  assert.deepEqual(sent.map(({ values }) => values), [['v10']], 'sent when the longest wait is up');
  keystroke(11);
  t.mock.timers.tick(149);
  assert.equal(sent.length, 1, 'still typing');
  t.mock.timers.tick(1);
  assert.deepEqual(sent.map(({ values }) => values), [['v10'], ['v11']], 'sent once the writes pause');
});

test('a long value crosses as the part that changed since the value the host holds', () => {
  const record = (title) => JSON.stringify({ logo: 'L'.repeat(5000), title, crew: 'C'.repeat(3000) });
  const written = { cs_cs_1: record('Spring'), callsheet_app_v1: record('Spring'), other: record('Other') };
  const { backend, sent } = recordingBackend(written, { tokens: { other: 'q.7' } });

  const summer = later(() => record('Summer'));
  backend.setItemLater('cs_cs_1', summer);
  backend.setItemLater('callsheet_app_v1', summer);
  backend.setItem('other', record('Others'));
  backend.flush();
  const [{ ops, values }] = sent;
  assert.deepEqual(ops.map((op) => op.slice(0, 4)), [
    ['cs_cs_1', 0, 'p.1', 'stored'],
    ['callsheet_app_v1', 0, 'p.2', 'stored'],
    ['other', 1, 'p.3', 'q.7'],
  ]);
  assert.deepEqual(values, ['ummer', 's']);
  assert.equal(applied(written.cs_cs_1, ops[0], values[0]), record('Summer'));
  assert.equal(applied(written.other, ops[2], values[1]), record('Others'));

  // The next change is made against this page's own write; an unchanged value is not sent.
  backend.setItem('cs_cs_1', record('Summit'));
  backend.setItem('callsheet_app_v1', record('Summer'));
  backend.flush();
  const titleAt = record('').indexOf('"title"') + 9;
  assert.deepEqual(sent[1], { ops: [['cs_cs_1', 0, 'p.4', 'p.1', titleAt + 4, 2]], values: ['it'] });

  // After another window's write, changes are made against that; after a removal the whole value goes.
  backend.applyRemote('cs_cs_1', record('Winter'), 'q.9');
  backend.removeItem('callsheet_app_v1');
  backend.flush();
  backend.setItem('cs_cs_1', record('Winters'));
  backend.setItem('callsheet_app_v1', record('Autumn'));
  backend.flush();
  assert.deepEqual(sent.at(-1), {
    ops: [['cs_cs_1', 0, 'p.5', 'q.9', titleAt + 6, 0], ['callsheet_app_v1', 1, 'p.6']],
    values: ['s', record('Autumn')],
  });
});

test('a change is the differing middle, never cuts a character in two, and is sent whole when that is as short', () => {
  const long = 'a'.repeat(2000);
  const cases = [
    // [before, after, change]
    [long, `${long}b`, { at: 2000, removed: 0, text: 'b' }],
    [`${long}xyz${long}`, `${long}${long}`, { at: 2000, removed: 3, text: '' }],
    [`${long}\u{1F600}${long}`, `${long}\u{1F601}${long}`, { at: 2000, removed: 2, text: '\u{1F601}' }],
    [`x${long}`, `${long}y`, null],
    ['short', 'shorter', null],
    [long, 'b'.repeat(2000), null],
  ];
  for (const [before, after, change] of cases) {
    assert.deepEqual(textChange(before, after), change, `${before.length} → ${after.length}`);
    if (change) assert.equal(before.slice(0, change.at) + change.text + before.slice(change.at + change.removed), after);
  }
});

test('another window’s write replaces the value read next', () => {
  const { backend, sent } = recordingBackend({ marlowen_app_v1: '{}' });
  backend.setItemLater('marlowen_app_v1', later(() => '{"own":true}'));
  backend.applyRemote('marlowen_app_v1', '{"theirs":true}', 'q.1');
  backend.applyRemote('callsheet_app_v1', null);
  assert.equal(backend.getItem('marlowen_app_v1'), '{"theirs":true}');
  assert.equal(backend.getItem('callsheet_app_v1'), null);
  backend.flush();
  assert.deepEqual(sent, [{ ops: [['marlowen_app_v1', 0, 'p.1']], values: ['{"own":true}'] }], 'the page’s own write still goes');
});

// The host refuses a change made against a value it does not hold (another
// window's write this page never received); the page's value then goes whole.
test('a value whose change the host refused goes again whole, and later changes are made against it', () => {
  const record = (title) => JSON.stringify({ logo: 'L'.repeat(5000), title });
  const { backend, sent } = recordingBackend({ marlowen_app_v1: record('Spring') });
  backend.setItem('marlowen_app_v1', record('Summer'));
  backend.flush();
  assert.equal(sent[0].ops[0][3], 'stored', 'sent as a change of the value the page loaded');

  backend.resendWhole('marlowen_app_v1');
  backend.resendWhole('never_written');
  backend.flush();
  assert.deepEqual(sent[1], { ops: [['marlowen_app_v1', 0, 'p.2']], values: [record('Summer')] });

  backend.setItem('marlowen_app_v1', record('Summers'));
  backend.flush();
  assert.equal(sent[2].ops[0][3], 'p.2');
});

// A record serialised on every keystroke would cost the typing its time.
test('a value set for later is made once, from the state when it is first read or sent', () => {
  const record = { title: 'Spring' };
  let made = 0;
  const value = later(() => {
    made += 1;
    return JSON.stringify(record);
  });
  const { backend, sent } = recordingBackend();
  backend.setItemLater('cs_cs_1', value);
  backend.setItemLater('callsheet_app_v1', value);
  record.title = 'Summer';
  assert.equal(made, 0, 'setting makes nothing');
  backend.flush();
  assert.deepEqual(sent, [{ ops: [['cs_cs_1', 0, 'p.1'], ['callsheet_app_v1', 0, 'p.2']], values: ['{"title":"Summer"}'] }]);
  assert.equal(backend.getItem('callsheet_app_v1'), '{"title":"Summer"}');
  assert.equal(made, 1, 'one value under two keys is made once');

  const read = later(() => 'read first');
  backend.setItemLater('k', read);
  assert.equal(backend.getItem('k'), 'read first');
  backend.flush();
  assert.deepEqual(sent.at(-1), { ops: [['k', 0, 'p.3']], values: ['read first'] });
});

test('a value that cannot be made is logged and not sent; the other writes are', (t) => {
  const warn = t.mock.method(console, 'warn', () => {});
  const { backend, sent } = recordingBackend();
  backend.setItemLater('broken', later(() => {
    throw new TypeError('cyclic');
  }));
  backend.setItem('k', 'v');
  backend.flush();
  assert.deepEqual(sent, [{ ops: [['k', 0, 'p.1']], values: ['v'] }]);
  assert.equal(warn.mock.callCount(), 1);
});
