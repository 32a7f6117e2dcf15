// A library listed and searched at every keystroke: its entries in the
// locale's order of a sort key, each with its searched fields as one
// lower-cased text. An index stands until the next library write moves the
// library version, so a keystroke checks one number, not thousands of
// entries. After a write it is made again from the texts kept per entry, and
// sorted again only when an entry joined, left or changed its sort key:
// collating thousands of names takes longer than a frame.
import { libraryVersion } from './library-store.js';

const collator = new Intl.Collator();
const text = (value) => (value === undefined || value === null ? '' : String(value));

// An entry's fields as one lower-cased text, made again only when one of
// them changed. A typed query holds no line break.
function loweredFields(fields) {
  const kept = new WeakMap();
  return (entry) => {
    const known = kept.get(entry);
    if (known && fields.every((field, i) => known.values[i] === entry[field])) return known.lower;
    const values = fields.map((field) => entry[field]);
    const lower = values.map(text).join('\n').toLowerCase();
    kept.set(entry, { values, lower });
    return lower;
  };
}

function sameMembersAndKeys(previous, entries, sortKey) {
  return previous.keys.size === entries.length && entries.every((entry) => previous.keys.get(entry) === sortKey(entry));
}

// fieldSets: { name: [field, …] } searched apart; sortKey(entry) → text.
// Returns indexOf(entries) → { sorted, texts: { name: [text of sorted[i]] }, lowered: { name(entry) } }.
export function libraryIndex(fieldSets, sortKey) {
  const lowered = Object.fromEntries(Object.entries(fieldSets).map(([set, fields]) => [set, loweredFields(fields)]));
  const indexes = new WeakMap();
  return (entries) => {
    const previous = indexes.get(entries);
    if (previous && previous.version === libraryVersion() && previous.size === entries.length) return previous;
    const sorted =
      previous && sameMembersAndKeys(previous, entries, sortKey)
        ? previous.sorted
        : [...entries].sort((a, b) => collator.compare(sortKey(a), sortKey(b)));
    const index = {
      version: libraryVersion(),
      size: entries.length,
      sorted,
      keys: new Map(sorted.map((entry) => [entry, sortKey(entry)])),
      texts: Object.fromEntries(Object.entries(lowered).map(([set, of]) => [set, sorted.map(of)])),
      lowered,
      lastSearch: null,
    };
    indexes.set(entries, index);
    return index;
  };
}

// The entries in index order that `accepts` and whose `set` text holds the
// lower-cased query `q`. `scope` names what `accepts` lets through: a query
// holding the previous one of the same set and scope looks only among the
// previous results, as no other entry can hold it.
export function searchIndex(index, set, q, scope = '', accepts = () => true) {
  const texts = index.texts[set];
  const last = index.lastSearch;
  const positions = [];
  if (last && last.set === set && last.scope === scope && q.includes(last.q)) {
    for (const i of last.positions) if (texts[i].includes(q)) positions.push(i);
  } else {
    for (let i = 0; i < texts.length; i++) if (accepts(index.sorted[i]) && texts[i].includes(q)) positions.push(i);
  }
  index.lastSearch = { set, scope, q, positions };
  return positions.map((i) => index.sorted[i]);
}
