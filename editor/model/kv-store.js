// The persistent key-value store shared by every window ("local storage" in
// the editor's terms). Reads are synchronous. Inside the desktop host the store lives
// on disk in the host: the host hands each page a snapshot of it inside the
// served document, every write goes through to the host, and the host
// forwards other windows' writes here. In a plain browser the page's own
// localStorage serves.

const SNAPSHOT_ELEMENT_ID = 'tessaryn-store';
const STORE_HANDLER = 'tessarynStore';

export function memoryBackend(initial = {}) {
  const entries = new Map(Object.entries(initial));
  return {
    getItem: (key) => (entries.has(key) ? entries.get(key) : null),
    setItem: (key, value) => void entries.set(key, String(value)),
    removeItem: (key) => void entries.delete(key),
    keys: () => [...entries.keys()],
  };
}

export function localStorageBackend(storage) {
  return {
    getItem: (key) => storage.getItem(key),
    setItem: (key, value) => storage.setItem(key, String(value)),
    removeItem: (key) => storage.removeItem(key),
    keys: () => Array.from({ length: storage.length }, (_, i) => storage.key(i)),
  };
}

// Write-through to the host. Writes are gathered for a moment and sent
// together, the latest value of each key once: typing saves the whole record
// on every keystroke, and a record with images runs to megabytes. Pending
// writes are sent at once when the page goes away and when the host asks
// before closing the window.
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
    const ops = [...pending].map(([key, value]) => {
      if (value === null) return [key, -1];
      if (!indexOf.has(value)) {
        indexOf.set(value, values.length);
        values.push(value);
      }
      return [key, indexOf.get(value)];
    });
    pending.clear();
    postToHost(JSON.stringify({ ops, values }));
  }

  function queue(key, value) {
    pending.delete(key); // keep the order of the latest writes
    pending.set(key, value);
    timer ??= setTimeout(flush, WRITE_GATHER_MS);
  }

  return {
    getItem: entries.getItem,
    keys: entries.keys,
    setItem(key, value) {
      entries.setItem(key, value);
      queue(key, String(value));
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

function detectBackend() {
  const doc = globalThis.document;
  const snapshotEl = doc?.getElementById(SNAPSHOT_ELEMENT_ID);
  const handler = globalThis.webkit?.messageHandlers?.[STORE_HANDLER];
  if (snapshotEl && handler) {
    const backend = hostBackend(JSON.parse(snapshotEl.textContent), (msg) => handler.postMessage(msg));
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

export const kv = {
  getItem: (key) => current().getItem(key),
  setItem: (key, value) => current().setItem(key, value),
  removeItem: (key) => current().removeItem(key),
  keys: () => current().keys(),
};
