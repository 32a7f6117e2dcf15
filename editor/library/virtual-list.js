// A long list of rows of one height, of which only those in view (and a few
// around them) are in the page: a library of thousands of entries lists and
// filters without building thousands of rows. The rows are kept and
// refilled, so a keystroke rewrites only the rows whose item changed instead
// of making and laying out new ones.
const OVERSCAN_ROWS = 8;

// scroller: the element that scrolls; rowHeight in px; makeRow() → an empty
// row element; fillRow(row, item) makes the row show `item` and writes only
// what differs from what the row shows already.
export function createVirtualList(scroller, rowHeight, { makeRow, fillRow }) {
  const inner = document.createElement('div');
  inner.className = 'virtual-list-inner';
  inner.style.position = 'relative';
  scroller.replaceChildren(inner);
  let items = [];
  let rows = [];
  let emptyShown = null;
  let drawnRange = '';
  let viewHeight = 0;

  function newRow() {
    const row = makeRow();
    Object.assign(row.style, { position: 'absolute', left: '0', right: '0', height: `${rowHeight}px` });
    return inner.appendChild(row);
  }

  function rangeAt(scrollTop) {
    const first = Math.max(0, Math.floor(scrollTop / rowHeight) - OVERSCAN_ROWS);
    const last = Math.min(items.length, first + Math.ceil(viewHeight / rowHeight) + 2 * OVERSCAN_ROWS);
    return { first, last, range: `${first}:${last}` };
  }

  // The rows stay in the page in list order and are refilled in place.
  function draw(scrollTop) {
    const { first, last, range } = rangeAt(scrollTop);
    drawnRange = range;
    while (rows.length > last - first) rows.pop().remove();
    while (rows.length < last - first) rows.push(newRow());
    rows.forEach((row, offset) => {
      fillRow(row, items[first + offset]);
      const top = `${(first + offset) * rowHeight}px`;
      if (row.style.top !== top) row.style.top = top;
    });
  }

  scroller.addEventListener(
    'scroll',
    () => {
      const { scrollTop } = scroller;
      viewHeight = scroller.clientHeight;
      if (rangeAt(scrollTop).range !== drawnRange) draw(scrollTop);
    },
    { passive: true },
  );

  return {
    // Shows `next`; `emptyState` (an element) stands in for no items. The
    // scroll position and height are read before anything is written, so the
    // read waits on no layout of the list; a shorter list is drawn where the
    // page will scroll it back to.
    show(next, emptyState = null) {
      const { scrollTop } = scroller;
      viewHeight = scroller.clientHeight;
      items = next;
      if (!items.length && emptyState) {
        inner.style.height = '';
        inner.replaceChildren(emptyState);
        rows = [];
        emptyShown = emptyState;
        drawnRange = '';
        return;
      }
      emptyShown?.remove();
      emptyShown = null;
      inner.style.height = `${items.length * rowHeight}px`;
      draw(Math.min(scrollTop, Math.max(0, items.length * rowHeight - viewHeight)));
    },
  };
}
