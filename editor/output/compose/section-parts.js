// A section's markup as a list of parts: markup text, and keyed tables
// (blocks.js) whose rows are kept apart. A composer returns markup text or
// such a list.

export const sectionParts = (composed) => (Array.isArray(composed) ? composed : [composed]);

const _partMarkup = (part) => (typeof part === 'string' ? part : part.open + part.rows.join('') + part.close);

export const sectionMarkup = (parts) => parts.map(_partMarkup).join('');

// When `parts` differ from `last` only in the text of some rows of keyed
// tables: those rows, as [{ key, rows: [{ index, html }] }]. Otherwise null:
// anything else changed, or a table gained or lost rows.
export function changedRows(last, parts) {
  if (!last || last.length !== parts.length) return null;
  const changed = [];
  for (let i = 0; i < parts.length; i++) {
    const [before, now] = [last[i], parts[i]];
    if (typeof now === 'string' || typeof before === 'string') {
      if (before !== now) return null;
      continue;
    }
    if (before.key !== now.key || before.open !== now.open || before.close !== now.close || before.rows.length !== now.rows.length) return null;
    const rows = now.rows.flatMap((html, index) => (html === before.rows[index] ? [] : [{ index, html }]));
    if (rows.length) changed.push({ key: now.key, rows });
  }
  return changed;
}
