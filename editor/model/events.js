// The editor's internal events: the one place where lower layers (model)
// tell higher layers (shell, output) that something happened, so the model
// never imports the DOM code that reacts to it.
export const EDITOR_EVENTS = Object.freeze({
  saved: 'saved',                       // save() wrote the record
  documentApplied: 'document-applied',  // { path } an opened document became the record
  documentRejected: 'document-rejected',// { error } an opened document could not be parsed
  storeChanged: 'store-changed',        // { key } another window changed a stored key
});

const listeners = new Map();

export function on(event, handler) {
  assertKnown(event);
  if (!listeners.has(event)) listeners.set(event, new Set());
  listeners.get(event).add(handler);
  return () => listeners.get(event).delete(handler);
}

export function emit(event, detail) {
  assertKnown(event);
  for (const handler of listeners.get(event) ?? []) {
    try {
      handler(detail);
    } catch (err) {
      console.error(`[events] ${event} handler failed`, err);
    }
  }
}

function assertKnown(event) {
  if (!Object.values(EDITOR_EVENTS).includes(event)) throw new Error(`Unknown editor event: ${event}`);
}
