// Builders for measured items as the paginator hands them to the plan.

export const block = (height, section = 1) => ({ section, height, header: false, minFirstFit: height });

export const heading = (height, section = 1) => ({ ...block(height, section), header: true });

export function table(headHeight, rowHeights, section = 1) {
  const rows = rowHeights.reduce((sum, h) => sum + h, 0);
  return {
    section,
    height: headHeight + rows,
    header: false,
    minFirstFit: headHeight + (rowHeights[0] ?? 0),
    table: rowHeights.length ? { headHeight, rowHeights } : undefined,
  };
}

// The page each item starts on, counted from 1.
export const startPages = (pages, itemCount) =>
  Array.from({ length: itemCount }, (_, item) => pages.find((page) => page.blocks.some((b) => b.item === item))?.num);
