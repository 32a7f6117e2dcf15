// Where a dragged table row lands, and what its drag label reads.

const NO_LABEL = 'Dragging row…';

// Dropping on the lower half of a row puts the dragged entry after it.
export function insertionIndex(fromIndex, targetIndex, below) {
  const index = targetIndex + (below ? 1 : 0);
  return fromIndex < index ? index - 1 : index;
}

export function moveEntry(list, fromIndex, toIndex) {
  const [entry] = list.splice(fromIndex, 1);
  list.splice(toIndex, 0, entry);
}

// inputs: the row's inputs in order, as { id, placeholder, value }.
export function dragLabel(inputs) {
  const nameAt = inputs.findIndex((input) => input.id.includes('-name-') || input.placeholder.includes('Name'));
  const name = nameAt >= 0 ? inputs[nameAt].value.trim() : '';
  const role = inputs.slice(0, Math.max(nameAt, 0)).map((input) => input.value.trim()).find(Boolean) ?? '';
  if (role && name) return `${role} — ${name}`;
  return role || name || NO_LABEL;
}
