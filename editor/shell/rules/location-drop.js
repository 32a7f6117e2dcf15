// Where a dragged location card lands: dropped on the lower half of a card it
// goes after it, else before it, counted in the list without the dragged card.
export function locationDropIndex(from, target, lowerHalf) {
  let to = lowerHalf ? target + 1 : target;
  if (from < to) to -= 1;
  return to;
}
