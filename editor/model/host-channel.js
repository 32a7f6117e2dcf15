// The page's way to the desktop host. The host's message handlers live in a
// script world of the host's own, beside the page's, in the top document
// only; a script of the host there passes text between the two through
// events on the document: a request as "id\ntext" (or, with bytes beside
// it, { request: "id\ntext", bytes }), its reply as "id\nreply".

const PROBE_EVENT = 'tessaryn-bridge-probe';
const REQUEST_EVENT = 'tessaryn-request';
const REPLY_EVENT = 'tessaryn-reply';
const STORE_EVENT = 'tessaryn-store';

const waiting = new Map();
let nextId = 1;
let present = null;

function onReply(event) {
  const detail = event.detail;
  if (typeof detail !== 'string') return;
  const cut = detail.indexOf('\n');
  const id = detail.slice(0, cut);
  const resolve = waiting.get(id);
  if (!resolve) return;
  waiting.delete(id);
  resolve(detail.slice(cut + 1));
}

// The host's script answers the probe by cancelling it, in the same task.
export function hostPresent() {
  if (present === null) {
    const doc = globalThis.document;
    if (!doc || typeof globalThis.CustomEvent !== 'function') return (present = false);
    const probe = new CustomEvent(PROBE_EVENT, { cancelable: true });
    doc.dispatchEvent(probe);
    present = probe.defaultPrevented;
    if (present) doc.addEventListener(REPLY_EVENT, onReply);
  }
  return present;
}

// Sends request text, and the Uint8Array `bytes` beside it when given, and
// resolves with the host's reply text.
export function requestHost(text, bytes = null) {
  if (!hostPresent()) return Promise.reject('The desktop host is not available');
  const id = String(nextId++);
  const reply = new Promise((resolve) => waiting.set(id, resolve));
  const request = `${id}\n${text}`;
  document.dispatchEvent(new CustomEvent(REQUEST_EVENT, { detail: bytes ? { request, bytes } : request }));
  return reply;
}

// A document the host read for this page does not cross the bridge: the
// app's part in the web process hands over its text, made at once from
// memory the host filled, for the ticket the host's reply named. The text
// comes as ASCII JSON, every character past ASCII as its \u escape, so the
// string stays one byte per character; JSON.parse reads the same values.
export function takeHeldDocument(ticket) {
  const take = globalThis.tessarynTakeHeldDocument;
  if (typeof take !== 'function') return Promise.reject('the app is missing its web process part');
  return new Promise((resolve, reject) => take(ticket, resolve, reject));
}

export function postStoreWrites(text) {
  if (hostPresent()) document.dispatchEvent(new CustomEvent(STORE_EVENT, { detail: text }));
}
