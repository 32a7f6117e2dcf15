// The editor's side of the host command bridge. Requests cross as JSON text
// `{method, params}`, with a file's bytes beside it, as they are, for a
// command that takes them (a Uint8Array); the host answers with JSON text
// `{ok, result}` or `{ok: false, error}`. A failed command rejects with the
// host's error text itself, so callers can show it as it stands
// ("Couldn't read …: …").
// Outside the desktop host (a plain browser) `hasHost()` is false and
// `invoke` rejects; callers fall back as each feature describes.

import { hostPresent, requestHost, takeHeldDocument } from '../model/host-channel.js';

const subscribers = new Map();

export function hasHost() {
  return hostPresent();
}

export async function invoke(method, params = {}, bytes = null) {
  if (!hasHost()) throw 'The desktop host is not available';
  const replyText = await requestHost(JSON.stringify({ method, params }), bytes);
  const reply = JSON.parse(replyText);
  if (reply.ok) return reply.result ?? null;
  throw String(reply.error);
}

// A document's text does not cross in the reply: the host holds it until
// the page takes it with the reply's ticket, megabytes at once.
export async function readCallsheet(path) {
  const { ticket } = await invoke('read_callsheet', { path });
  try {
    return await takeHeldDocument(ticket);
  } catch (reason) {
    throw `Couldn't read ${path}: ${reason}`;
  }
}

// Subscribes to a host event. The handler receives `{ event, payload }`.
// Returns a function that ends the subscription.
export function listen(event, handler) {
  if (!subscribers.has(event)) subscribers.set(event, new Set());
  subscribers.get(event).add(handler);
  if (hasHost()) {
    invoke('listen', { event }).catch((err) => console.warn(`[bridge] listen ${event} failed`, err));
  }
  return () => subscribers.get(event)?.delete(handler);
}

function deliver(event, payloadJson) {
  let payload;
  try {
    payload = JSON.parse(payloadJson);
  } catch {
    console.warn(`[bridge] dropped ${event}: payload is not JSON`);
    return;
  }
  for (const handler of subscribers.get(event) ?? []) {
    try {
      handler({ event, payload });
    } catch (err) {
      console.error(`[bridge] ${event} handler failed`, err);
    }
  }
}

// The menu's undo and redo (Ctrl+Z, Ctrl+Shift+Z) are offered to the page
// first: a taker returns true when the step was its own, else the web view's
// text editing takes it.
const historyTakers = new Set();

export function takeHistorySteps(taker) {
  historyTakers.add(taker);
}

function offerHistoryStep(step) {
  if (step !== 'undo' && step !== 'redo') return false;
  return [...historyTakers].some((taker) => taker(step) === true);
}

// The host delivers events by calling this one function with data arguments.
if (typeof window !== 'undefined' && !window.__tessarynHost) {
  Object.defineProperty(window, '__tessarynHost', {
    value: Object.freeze({
      dispatch: (event, payloadJson) => deliver(String(event), String(payloadJson)),
      historyStep: (step) => offerHistoryStep(String(step)),
    }),
    writable: false,
    configurable: false,
  });
}
