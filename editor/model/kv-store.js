// The persistent key-value store shared by every window ("local storage" in
// the editor's terms). Reads are synchronous. Inside the desktop host the store lives
// on disk in the host: the host hands each page a snapshot of it inside the
// served document, every write goes through to the host, and the host
// forwards other windows' writes here. In a plain browser the page's own
// localStorage serves.

import { hostPresent, postStoreWrites } from './host-channel.js';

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
    holds: (key, value) => entries.get(key) === value,
    removeItem: (key) => void entries.delete(key),
    keys: () => [...entries.keys()],
  };
}

export function localStorageBackend(storage) {
  return {
    getItem: (key) => storage.getItem(key),
    setItem: (key, value) => storage.setItem(key, String(value)),
    setItemLater: (key, value) => storage.setItem(key, value.text),
    holds: (key, value) => storage.getItem(key) === value.text,
    removeItem: (key) => storage.removeItem(key),
    keys: () => Array.from({ length: storage.length }, (_, i) => storage.key(i)),
  };
}

// Write-through to the host. Writes are gathered for a moment and sent
// together, the latest value of each key once: typing saves the whole record
// on every keystroke, and a record with images runs to megabytes. A value set
// for later is made only then. Pending writes are sent at once when the page
// goes away and when the host asks before closing the window.
const WRITE_GATHER_MS = 150;

export function hostBackend(snapshot, postToHost) {
  const entries = memoryBackend(snapshot);
  const pending = new Map();
  let timer = null;

  function flush() {
    clearTimeout(timer);
    timer = null;
    if (pending.size === 0) return;
    const values = [];
    const indexOf = new Map();
    const ops = [];
    for (const [key, value] of pending) {
      const text = value === null ? null : _madeOrLogged(key, value);
      if (text === undefined) continue;
      if (text !== null && !indexOf.has(text)) {
        indexOf.set(text, values.length);
        values.push(text);
      }
      ops.push([key, text === null ? -1 : indexOf.get(text)]);
    }
    pending.clear();
    if (ops.length) postToHost(JSON.stringify({ ops, values }));
  }

  function queue(key, value) {
    pending.delete(key); // keep the order of the latest writes
    pending.set(key, value);
    timer ??= setTimeout(flush, WRITE_GATHER_MS);
  }

  return {
    getItem: entries.getItem,
    keys: entries.keys,
    holds: entries.holds,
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
    // Another window's write, forwarded by the host.
    applyRemote(key, value) {
      if (value === null) entries.removeItem(key);
      else entries.setItem(key, value);
    },
  };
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
    const backend = hostBackend(JSON.parse(snapshotEl.textContent), postStoreWrites);
    snapshotEl.remove(); // megabytes of text the page no longer needs
    globalThis.__tessarynStore = Object.freeze({ applyRemote: backend.applyRemote, flush: backend.flush });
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
// under several keys and is made once. holds(key, value) tells whether the
// key still has the value this page set, with no write since.
export const kv = {
  getItem: (key) => current().getItem(key),
  setItem: (key, value) => current().setItem(key, value),
  setItemLater: (key, value) => current().setItemLater(key, value),
  holds: (key, value) => current().holds(key, value),
  removeItem: (key) => current().removeItem(key),
  keys: () => current().keys(),
};
