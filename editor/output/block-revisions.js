// What changed in a source block since a pass last saw it. A block patched in
// place keeps its element, so the paginator is told: a block patched as a
// whole is measured and copied again; a table whose rows were patched where
// they stand has only those rows measured and copied again.
const records = new WeakMap();

function _record(el) {
  if (!records.has(el)) records.set(el, { revision: 0, whole: 0, rows: new Map() });
  return records.get(el);
}

export function blockChanged(el) {
  const record = _record(el);
  record.revision += 1;
  record.whole = record.revision;
  record.rows.clear();
}

export function rowsChanged(table, indices) {
  const record = _record(table);
  record.revision += 1;
  for (const index of indices) record.rows.set(index, record.revision);
}

export const revisionOf = (el) => records.get(el)?.revision ?? 0;

// Since `revision`: null when nothing changed, { whole: true } when the block
// was patched as a whole, else { rows: [index, …] } for the table rows patched.
export function changesSince(el, revision) {
  const record = records.get(el);
  if (!record || record.revision === revision) return null;
  if (record.whole > revision) return { whole: true };
  return { rows: [...record.rows].filter(([, at]) => at > revision).map(([index]) => index) };
}
