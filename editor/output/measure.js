// Layout readings shared by the paginator and the pages it builds.

export function measureH(el) {
  return el.getBoundingClientRect().height || el.offsetHeight || 0;
}

// Blocks inside `display: none` measure 0 and would all land on page 1.
// Answered from style alone: the layout waits until everything that changed
// can be laid out at once.
export function isLaidOut(el) {
  return Boolean(el) && el.checkVisibility();
}

export const bodyRows = (table) => [...(table.tBodies[0]?.rows ?? [])];

// An image that is still loading will change the height of what holds it.
export const isLoadingImages = (el) => [...el.querySelectorAll('img')].some((img) => !img.complete);
