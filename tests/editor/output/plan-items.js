// Builders for measured items as the paginator hands them to the plan, and
// the plan over pages whose content box is PAGE px high.
import { planPages } from '../../../editor/output/pagination-plan.js';

export const PAGE = 820;

export const plan = (items, measurePage) => planPages(items, { pageHeight: PAGE, measurePage });

// `margin` is the block's top margin, the space it keeps when it starts a
// page; `gap` the space between it and the block before it.
export const block = (height, section = 1, { margin = 0, gap = margin } = {}) => ({
  section,
  height,
  header: false,
  marginTop: margin,
  gapBefore: gap,
});

export const heading = (height, section = 1, spacing) => ({ ...block(height, section, spacing), header: true });

export function table(headHeight, rowHeights, section = 1, { frame = 0, ...spacing } = {}) {
  const rows = rowHeights.reduce((sum, h) => sum + h, 0);
  const item = block(frame + headHeight + rows, section, spacing);
  return rowHeights.length ? { ...item, split: { frame, head: headHeight, slices: rowHeights } } : item;
}

// The page each item starts on, counted from 1.
export const startPages = (pages, itemCount) =>
  Array.from({ length: itemCount }, (_, item) => pages.find((page) => page.blocks.some((b) => b.item === item))?.num);
