// The editor's internal events: the one place where lower layers (model)
// tell higher layers (shell, output) that something happened, so the model
// never imports the DOM code that reacts to it.
export const EDITOR_EVENTS = Object.freeze({
  saved: 'saved',                       // save() wrote the record
  documentApplied: 'document-applied',  // { path } an opened document became the record
  documentRejected: 'document-rejected',// { error, path, drawn } an opened document was refused
  storeChanged: 'store-changed',        // { key } another window changed a stored key
});

const listeners = new Map();

export function on(event, handler) {
  assertKnown(event);
  if (!listeners.has(event)) listeners.set(event, new Set());
  listeners.get(event).add(handler);
  return () => listeners.get(event).delete(handler);
}

// Every handler runs; a handler that throws is logged and then fails the
// emit, so the operation that announced the event knows it did not finish.
export function emit(event, detail) {
  assertKnown(event);
  const failures = [];
  for (const handler of listeners.get(event) ?? []) {
    try {
      handler(detail);
    } catch (err) {
      console.error(`[events] ${event} handler failed`, err);
      failures.push(err);
    }
  }
  if (failures.length === 1) throw failures[0];
  if (failures.length > 1) throw new AggregateError(failures, `${failures.length} ${event} handlers failed`);
}

function assertKnown(event) {
  if (!Object.values(EDITOR_EVENTS).includes(event)) throw new Error(`Unknown editor event: ${event}`);
}
