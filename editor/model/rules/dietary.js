// The dietary roll-up of the catering panel: everyone's dietary text reduced
// to tags and counted.
import { libraryContacts } from '../accessors.js';

const TAG_RULES = [
  [(piece) => piece === 'veg' || piece === 'vegetarian', 'vegetarian'],
  [(piece) => piece === 'vegan', 'vegan'],
  [(piece) => piece.includes('gluten'), 'gluten-free'],
  [(piece) => piece.includes('dairy'), 'dairy-free'],
  [(piece) => piece.includes('nut'), 'nut allergy'],
  [(piece) => piece.startsWith('pesc'), 'pescatarian'],
  [(piece) => piece.includes('halal'), 'halal'],
  [(piece) => piece.includes('kosher'), 'kosher'],
];

export function dietaryTags(text) {
  return String(text ?? '')
    .split(/[,;]| and /)
    .map((piece) => piece.trim().toLowerCase())
    .filter(Boolean)
    .map((piece) => TAG_RULES.find(([applies]) => applies(piece))?.[1] ?? piece);
}

const text = (value) => (typeof value === 'string' ? value : '');

// Library contacts first, then crew rows not linked to the library; the
// first person of a name counts.
function _people(data) {
  const crew = Array.isArray(data.crew) ? data.crew : [];
  const unlinkedCrew = crew.filter((row) => !row.contactId && text(row.dietary).trim());
  const seen = new Set();
  return [...libraryContacts(data), ...unlinkedCrew].filter((person) => {
    const name = text(person.name).trim().toLowerCase();
    if (!name || !text(person.dietary).trim() || seen.has(name)) return false;
    seen.add(name);
    return true;
  });
}

// Returns { summary, counts }: counts maps each tag to its number of people,
// in the order the tags were first met.
export function buildDietaryRollup(data) {
  const counts = new Map();
  for (const person of _people(data)) {
    for (const tag of dietaryTags(person.dietary)) counts.set(tag, (counts.get(tag) ?? 0) + 1);
  }
  // Array sort is stable, so equal counts keep the order they were met in.
  const summary = [...counts]
    .sort(([, a], [, b]) => b - a)
    .map(([tag, count]) => `${count} ${tag}`)
    .join(', ');
  return { summary, counts };
}
