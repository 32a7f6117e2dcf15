// The persistent key-value store shared by every window ("local storage" in
// the editor's terms). Reads are synchronous. Inside the desktop host the store lives
// on disk in the host: the host hands each page a snapshot of it inside the
// served document, every write goes through to the host, and the host
// forwards other windows' writes here. In a plain browser the page's own
// localStorage serves.

import { hostPresent, postStoreWrites } from './host-channel.js';
import { emit, EDITOR_EVENTS } from './events.js';

const SNAPSHOT_ELEMENT_ID = 'tessaryn-store';

// A value made only when it is first needed: read back, or sent to the host.
// Typing saves the whole record on every keystroke, and only the latest
// value of a key is ever sent. Once made, it lets go of what it was made from.
export function later(produce) {
  let text = null;
  return {
    get text() {
      if (produce) {
        text = String(produce());
        produce = null;
      }
      return text;
    },
  };
}

const _textOf = (value) => (typeof value === 'string' ? value : value.text);

export function memoryBackend(initial = {}) {
  const entries = new Map(Object.entries(initial));
  return {
    getItem: (key) => (entries.has(key) ? _textOf(entries.get(key)) : null),
    setItem: (key, value) => void entries.set(key, String(value)),
    setItemLater: (key, value) => void entries.set(key, value),
    removeItem: (key) => void entries.delete(key),
    keys: () => [...entries.keys()],
  };
}

export function localStorageBackend(storage) {
  return {
    getItem: (key) => storage.getItem(key),
    setItem: (key, value) => storage.setItem(key, String(value)),
    setItemLater: (key, value) => storage.setItem(key, value.text),
    removeItem: (key) => storage.removeItem(key),
    keys: () => Array.from({ length: storage.length }, (_, i) => storage.key(i)),
  };
}

// Write-through to the host. Writes are gathered until they pause for a
// moment and sent together, the latest value of each key once: typing saves
// the whole record on every keystroke, and a record with images runs to
// megabytes. Made while the keys are still coming, it would hold up the frame
// that shows the next keystroke, so steady typing sends only once the longest
// wait is up. A value set for later is made only then. Pending writes are
// sent at once when the page goes away and when the host asks before closing
// the window.
const WRITE_PAUSE_MS = 150;
const WRITE_WAIT_MAX_MS = 500;
// A longer value is sent as the part that changed since the value the host
// holds, when the page knows that value: a keystroke then crosses as a few
// bytes, not as the whole record with its images.
const CHANGE_MIN_LENGTH = 1024;
// Values the host loaded from disk carry this token until they are rewritten.
const STORED_TOKEN = 'stored';

// `tokens` name the values of `snapshot` that windows wrote since the host
// started; `pageId` makes this page's own tokens unique.
export function hostBackend(snapshot, postToHost, { tokens = {}, pageId = _randomPageId() } = {}) {
  const entries = memoryBackend(snapshot);
  // Per key, the value the host holds as far as this page knows, and its token.
  const held = new Map(Object.entries(snapshot).map(([key, text]) => [key, { text, token: tokens[key] ?? STORED_TOKEN }]));
  const pending = new Map();
  let pauseTimer = null;
  let deadlineTimer = null;
  // While set, the timers send nothing; a flush asked for (the page going
  // away, the host closing the window) still sends at once.
  let heldUntil = null;
  let written = 0;

  // Making a value may write others (a record writes the images it names by
  // key): those go first, so that no window reads a name before its value.
  function madeWrites() {
    let writes = [];
    while (pending.size > 0) {
      const round = [...pending];
      pending.clear();
      const made = round.map(([key, value]) => [key, value === null ? null : _madeOrLogged(key, value)]);
      const newer = new Set(round.map(([key]) => key));
      writes = [...made, ...writes.filter(([key]) => !newer.has(key))];
    }
    return writes;
  }

  function flush() {
    const writes = madeWrites();
    clearTimeout(pauseTimer);
    clearTimeout(deadlineTimer);
    pauseTimer = deadlineTimer = null;
    if (writes.length === 0) return;
    const values = [];
    const indexOf = new Map();
    const valueIndex = (text) => {
      if (!indexOf.has(text)) {
        indexOf.set(text, values.length);
        values.push(text);
      }
      return indexOf.get(text);
    };
    const ops = [];
    for (const [key, text] of writes) {
      if (text === null) {
        held.delete(key);
        ops.push([key, -1]);
        continue;
      }
      if (text === undefined) continue;
      const before = held.get(key);
      if (before?.text === text) continue;
      const token = `${pageId}.${(written += 1)}`;
      held.set(key, { text, token });
      const change = before ? textChange(before.text, text) : null;
      if (change) ops.push([key, valueIndex(change.text), token, before.token, change.at, change.removed]);
      else ops.push([key, valueIndex(text), token]);
    }
    if (ops.length) postToHost(batchText(ops, values));
  }

  function queue(key, value) {
    pending.delete(key); // keep the order of the latest writes
    pending.set(key, value);
    clearTimeout(pauseTimer);
    pauseTimer = setTimeout(flushUnlessHeld, WRITE_PAUSE_MS);
    deadlineTimer ??= setTimeout(flushUnlessHeld, WRITE_WAIT_MAX_MS);
  }

  function flushUnlessHeld() {
    if (heldUntil === null) flush();
  }

  function holdWritesUntil(until) {
    const release = () => {
      if (heldUntil !== hold) return;
      heldUntil = null;
      flush();
    };
    const hold = until.then(release, release);
    heldUntil = hold;
  }

  return {
    getItem: entries.getItem,
    keys: entries.keys,
    setItem(key, value) {
      entries.setItem(key, value);
      queue(key, String(value));
    },
    setItemLater(key, value) {
      entries.setItemLater(key, value);
      queue(key, value);
    },
    removeItem(key) {
      entries.removeItem(key);
      queue(key, null);
    },
    flush,
    holdWritesUntil,
    // The host refused a change of `key` made against a value it no longer
    // holds: the value this page holds goes again, whole.
    resendWhole(key) {
      held.delete(key);
      const value = entries.getItem(key);
      if (value !== null) queue(key, value);
    },
    // Another window's write, forwarded by the host with the token it named
    // the value by.
    applyRemote(key, value, token) {
      if (value === null) entries.removeItem(key);
      else entries.setItem(key, value);
      if (value === null || typeof token !== 'string') held.delete(key);
      else held.set(key, { text: value, token });
    },
  };
}

// A batch as the host reads it: a line of JSON naming the ops and the
// lengths of the values, then the values as they are. A record with images
// runs to megabytes; escaping it into JSON text here and parsing it back in
// the host would cost more than sending it.
export function batchText(ops, values) {
  return `${JSON.stringify({ ops, lengths: values.map((text) => text.length) })}\n${values.join('')}`;
}

// The part of `after` that differs from `before`: from code unit `at`,
// `removed` code units of `before` are replaced by `text`. Null when the
// whole value is as short to send, or the change is most of it.
export function textChange(before, after) {
  if (after.length < CHANGE_MIN_LENGTH) return null;
  const shorter = Math.min(before.length, after.length);
  let at = _commonPrefixLength(before, after, shorter);
  let tail = _commonSuffixLength(before, after, shorter - at);
  // A character outside the basic plane is two code units: never cut one.
  if (at > 0 && _isHighSurrogate(after.charCodeAt(at - 1))) at -= 1;
  if (tail > 0 && _isLowSurrogate(after.charCodeAt(after.length - tail))) tail -= 1;
  const text = after.slice(at, after.length - tail);
  if (text.length > after.length / 2) return null;
  return { at, removed: before.length - at - tail, text };
}

// Compared a block at a time: the strings run to megabytes.
const COMPARE_BLOCK = 4096;

function _commonPrefixLength(a, b, limit) {
  let n = 0;
  while (n + COMPARE_BLOCK <= limit && a.slice(n, n + COMPARE_BLOCK) === b.slice(n, n + COMPARE_BLOCK)) n += COMPARE_BLOCK;
  while (n < limit && a.charCodeAt(n) === b.charCodeAt(n)) n += 1;
  return n;
}

function _commonSuffixLength(a, b, limit) {
  let n = 0;
  while (
    n + COMPARE_BLOCK <= limit &&
    a.slice(a.length - n - COMPARE_BLOCK, a.length - n) === b.slice(b.length - n - COMPARE_BLOCK, b.length - n)
  ) {
    n += COMPARE_BLOCK;
  }
  while (n < limit && a.charCodeAt(a.length - 1 - n) === b.charCodeAt(b.length - 1 - n)) n += 1;
  return n;
}

const _isHighSurrogate = (code) => code >= 0xd800 && code <= 0xdbff;
const _isLowSurrogate = (code) => code >= 0xdc00 && code <= 0xdfff;

function _randomPageId() {
  return `p${Date.now().toString(36)}${Math.random().toString(36).slice(2, 8)}`;
}

// A value that cannot be made is not sent: the store keeps the one before.
function _madeOrLogged(key, value) {
  try {
    return _textOf(value);
  } catch (err) {
    console.warn(`[store] ${key} not written`, err);
    return undefined;
  }
}

function detectBackend() {
  const doc = globalThis.document;
  const snapshotEl = doc?.getElementById(SNAPSHOT_ELEMENT_ID);
  if (snapshotEl && hostPresent()) {
    const { entries, tokens } = JSON.parse(snapshotEl.textContent);
    const backend = hostBackend(entries, postStoreWrites, { tokens });
    snapshotEl.remove(); // megabytes of text the page no longer needs
    const applyRemote = (key, value, token) => {
      backend.applyRemote(key, value, token);
      emit(EDITOR_EVENTS.storeChanged, { key });
    };
    // Writes the host forwarded before this store was made.
    for (const write of globalThis.__tessarynEarlyStoreWrites ?? []) backend.applyRemote(...write);
    delete globalThis.__tessarynEarlyStoreWrites;
    globalThis.__tessarynStore = Object.freeze({ applyRemote, flush: backend.flush, resendWhole: backend.resendWhole });
    globalThis.addEventListener?.('pagehide', backend.flush);
    return backend;
  }
  if (globalThis.localStorage) return localStorageBackend(globalThis.localStorage);
  return memoryBackend();
}

let backend = null;

function current() {
  backend ??= detectBackend();
  return backend;
}

// Node tests and tools choose their backend explicitly.
export function useBackend(next) {
  backend = next;
}

// setItemLater takes a value made by later(); one such value may be set
// under several keys and is made once.
export const kv = {
  getItem: (key) => current().getItem(key),
  setItem: (key, value) => current().setItem(key, value),
  setItemLater: (key, value) => current().setItemLater(key, value),
  removeItem: (key) => current().removeItem(key),
  keys: () => current().keys(),
  // The writes gathered for the host wait until `until` settles; a backend
  // that writes at once has nothing to hold.
  holdWritesUntil: (until) => current().holdWritesUntil?.(until),
};
