// A section's markup as a list of parts: markup text, and keyed tables
// (blocks.js) whose rows are kept apart. A composer returns markup text or
// such a list. Each part is whole blocks, so a part can be parsed alone.

export const sectionParts = (composed) => (Array.isArray(composed) ? composed : [composed]);

export const partMarkup = (part) => (typeof part === 'string' ? part : part.open + part.rows.join('') + part.close);

export const sectionMarkup = (parts) => parts.map(partMarkup).join('');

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
    if (!_sameFrame(before, now)) return null;
    const rows = now.rows.flatMap((html, index) => (html === before.rows[index] ? [] : [{ index, html }]));
    if (rows.length) changed.push({ key: now.key, rows });
  }
  return changed;
}

// When `parts` differ from `last` only in some of their markup texts, keyed
// tables alike row for row: the indices of those texts. Otherwise null.
export function changedTexts(last, parts) {
  if (!last || last.length !== parts.length) return null;
  const changed = [];
  for (let i = 0; i < parts.length; i++) {
    const [before, now] = [last[i], parts[i]];
    if (typeof now === 'string' && typeof before === 'string') {
      if (before !== now) changed.push(i);
    } else if (typeof now === 'string' || typeof before === 'string' || !_sameTable(before, now)) {
      return null;
    }
  }
  return changed;
}

// The same keyed table with as many rows; its rows may differ.
const _sameFrame = (before, now) =>
  before.key === now.key && before.open === now.open && before.close === now.close && before.rows.length === now.rows.length;

const _sameTable = (before, now) => _sameFrame(before, now) && now.rows.every((html, index) => html === before.rows[index]);
