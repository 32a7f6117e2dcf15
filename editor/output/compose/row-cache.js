// The rows of a keyed table (blocks.js) are composed again only when their
// own record or the table's context changed: a keystroke in one person's cell
// composes that person's row, however many rows the table has. The context
// is everything a row reads besides its record, compared once per table.
import { currentPassNumber, heldCopy, stillEqual, unchangedSince, wholeList } from './tracked.js';

// Per table key: the context the cached rows were composed with, each row
// record's held copy and markup, and the pass that last saw them all.
const tables = new Map();

export function composedRows(key, listed, context, composeRow) {
  const items = wholeList(listed);
  let table = tables.get(key);
  if (!table || !stillEqual(context, table.context)) {
    table = { context: heldCopy(context), rows: new WeakMap() };
    tables.set(key, table);
  }
  const rows = items.map((item) => {
    const known = table.rows.get(item);
    if (known && (unchangedSince(table.pass, item) || stillEqual(item, known.held))) return known.html;
    const html = composeRow(item);
    table.rows.set(item, { held: heldCopy(item), html });
    return html;
  });
  table.pass = currentPassNumber();
  return rows;
}
