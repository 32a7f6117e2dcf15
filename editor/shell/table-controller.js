// A table of the editor showing one list of the record, one row per entry:
// its rows are added, removed, typed in and reordered here, and every such
// edit is committed with what its kind redraws.
import { commitEdit } from './commit-edit.js';
import { makeRowsDraggable } from './row-drag.js';
import { emptyRow } from './table-cells.js';

// list(): the record's list, made when missing; newRow(): a new entry;
// edits: { rows, cell, order } (see EDITS); addButton: appends a new row.
export function createTable({ list, newRow, edits, addButton }) {
  const table = {
    list,
    add() {
      list().push(newRow());
      commitEdit(edits.rows);
    },
    remove(i) {
      list().splice(i, 1);
      commitEdit(edits.rows);
    },
    setCell(i, field, value) {
      list()[i][field] = value;
      commitEdit(edits.cell);
    },
    // Any other change of the list, committed as the given kind of edit.
    change(mutate, edit = edits.rows) {
      mutate(list());
      commitEdit(edit);
    },
    // Draws the rows (or the empty row) into a table body and lets them reorder.
    fill(body, rowFor, { columns, emptyText }) {
      const rows = list();
      body.replaceChildren(...(rows.length ? rows.map(rowFor) : [emptyRow(columns, emptyText)]));
      table.reorderable(body);
    },
    reorderable(body) {
      makeRowsDraggable(body, list(), () => commitEdit(edits.order));
    },
  };
  addButton?.addEventListener('click', table.add);
  return table;
}
