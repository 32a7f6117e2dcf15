// Layout readings shared by the paginator and the pages it builds.

export function measureH(el) {
  return el.getBoundingClientRect().height || el.offsetHeight || 0;
}

// Blocks inside `display: none` measure 0 and would all land on page 1.
export function isLaidOut(el) {
  return Boolean(el) && el.getClientRects().length > 0;
}

export const bodyRows = (table) => [...(table.tBodies[0]?.rows ?? [])];
