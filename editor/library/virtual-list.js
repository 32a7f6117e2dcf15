// A long list of rows of one height, of which only those in view (and a few
// around them) are in the page: a library of thousands of entries lists and
// filters without building thousands of rows.
const OVERSCAN_ROWS = 8;

// scroller: the element that scrolls; rowHeight in px; rowFor(item, i) → element.
export function createVirtualList(scroller, rowHeight, rowFor) {
  const inner = document.createElement('div');
  inner.className = 'virtual-list-inner';
  inner.style.position = 'relative';
  scroller.replaceChildren(inner);
  let items = [];
  let drawn = '';

  function drawVisible() {
    const first = Math.max(0, Math.floor(scroller.scrollTop / rowHeight) - OVERSCAN_ROWS);
    const count = Math.ceil(scroller.clientHeight / rowHeight) + 2 * OVERSCAN_ROWS;
    const last = Math.min(items.length, first + count);
    const range = `${first}:${last}`;
    if (range === drawn) return;
    drawn = range;
    const rows = [];
    for (let i = first; i < last; i++) {
      const row = rowFor(items[i], i);
      row.style.position = 'absolute';
      row.style.top = `${i * rowHeight}px`;
      row.style.left = '0';
      row.style.right = '0';
      row.style.height = `${rowHeight}px`;
      rows.push(row);
    }
    inner.replaceChildren(...rows);
  }

  scroller.addEventListener('scroll', drawVisible, { passive: true });
  return {
    // Shows `next`; `emptyState` (an element) stands in for no items.
    show(next, emptyState = null) {
      items = next;
      drawn = '';
      if (!items.length && emptyState) {
        inner.style.height = '';
        inner.replaceChildren(emptyState);
        return;
      }
      inner.style.height = `${items.length * rowHeight}px`;
      drawVisible();
    },
  };
}
