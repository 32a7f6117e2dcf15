// Reordering table rows by dragging their handle. Rows carry their index in
// the list they show (data-row-index), which need not be their position in
// the table body. After a move, commitMove saves and redraws.
import { dragLabel, insertionIndex, moveEntry } from './row-order.js';

const GHOST_LIFT_PX = 12;
const GHOST_INSET_PX = 8;
const GHOST_MAX_WIDTH_PX = 320;

let drag = null;
let listening = false;

export function makeRowsDraggable(tbody, dataArray, commitMove) {
  listenOnce();
  for (const handle of tbody.querySelectorAll('.row-handle')) {
    handle.addEventListener('mousedown', (event) => {
      if (event.button !== 0) return;
      event.preventDefault();
      startDrag(event, handle.closest('tr'), tbody, dataArray, commitMove);
    });
  }
}

function listenOnce() {
  if (listening) return;
  listening = true;
  document.addEventListener('mousemove', onMove);
  document.addEventListener('mouseup', onRelease);
}

function startDrag(event, row, tbody, list, commitMove) {
  row.classList.add('row-dragging');
  document.body.classList.add('row-drag-active');
  drag = { row, index: Number(row.dataset.rowIndex), tbody, list, commitMove, ghost: makeGhost(row, event.clientY) };
}

function makeGhost(row, pointerY) {
  const rect = row.getBoundingClientRect();
  const ghost = document.createElement('div');
  ghost.className = 'row-drag-ghost';
  ghost.textContent = dragLabel([...row.querySelectorAll('input')]);
  Object.assign(ghost.style, {
    left: `${rect.left + GHOST_INSET_PX}px`,
    top: `${pointerY - GHOST_LIFT_PX}px`,
    width: `${Math.min(rect.width - 2 * GHOST_INSET_PX, GHOST_MAX_WIDTH_PX)}px`,
    height: `${rect.height}px`,
  });
  document.body.append(ghost);
  return ghost;
}

// The other row of the dragged table under the pointer, and which half of it.
function dropTarget(event) {
  const row = document.elementFromPoint(event.clientX, event.clientY)?.closest('tr');
  if (!row || row === drag.row || row.parentElement !== drag.tbody || !('rowIndex' in row.dataset)) return null;
  const rect = row.getBoundingClientRect();
  return { row, index: Number(row.dataset.rowIndex), below: event.clientY > rect.top + rect.height / 2 };
}

function onMove(event) {
  if (!drag) return;
  drag.ghost.style.top = `${event.clientY - GHOST_LIFT_PX}px`;
  clearDropLines();
  const target = dropTarget(event);
  target?.row.classList.add(target.below ? 'drop-after' : 'drop-before');
}

function onRelease(event) {
  if (!drag) return;
  const target = dropTarget(event);
  const { index, list, commitMove } = drag;
  endDrag();
  if (!target || target.index === index) return;
  moveEntry(list, index, insertionIndex(index, target.index, target.below));
  commitMove();
}

function clearDropLines() {
  for (const row of drag.tbody.querySelectorAll('.drop-before, .drop-after')) {
    row.classList.remove('drop-before', 'drop-after');
  }
}

function endDrag() {
  clearDropLines();
  drag.row.classList.remove('row-dragging');
  drag.ghost.remove();
  document.body.classList.remove('row-drag-active');
  drag = null;
}
