// Redraws that rebuild controls would drop the keyboard focus. Controls carry
// a focus key (data-focus-key), and those in table rows the row's index, so
// the focus can be put back on the same control of the redrawn part: in the
// same row, which after a delete is the next one, or in the last row when
// the row that had it is gone from the end.

// Redraws `container` with `draw`; `fallback` takes the focus when nothing
// like the focused control is left.
export function redrawKeepingFocus(container, draw, fallback = null) {
  const active = container.ownerDocument.activeElement;
  const spot = active && active !== container && container.contains(active) ? _spotOf(active) : null;
  draw();
  if (spot?.key === undefined) return;
  (_controlAt(container, spot) ?? fallback)?.focus();
}

function _spotOf(control) {
  const row = control.closest('[data-row-index]');
  return { key: control.dataset.focusKey, row: row ? Number(row.dataset.rowIndex) : null };
}

function _controlAt(container, { key, row }) {
  const controls = [...container.querySelectorAll(`[data-focus-key="${CSS.escape(key)}"]`)];
  if (row === null) return controls[0] ?? null;
  const rowOf = (control) => Number(control.closest('[data-row-index]')?.dataset.rowIndex);
  return controls.find((control) => rowOf(control) === row) ?? controls.findLast((control) => rowOf(control) < row) ?? null;
}
