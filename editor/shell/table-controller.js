// A table of the editor showing one list of the record, one row per entry:
// its rows are added, removed, typed in and reordered here, and every such
// edit is committed with what its kind redraws.
import { commitEdit } from './commit-edit.js';
import { makeRowsDraggable } from './row-drag.js';
import { emptyRow } from './table-cells.js';

// list(): the record's list, if it has one; makeList(): makes it in the
// record when it has none (drawing only reads, so only an edit makes it);
// newRow(): a new entry; edits: { rows, cell, order } (see EDITS);
// addButton: appends a new row; part: the record's key of the list, when it
// is one, so that an edit of one row tells the preview which row changed.
export function createTable({ list, makeList = list, newRow, edits, addButton, part }) {
  const rows = () => (Array.isArray(list()) ? list() : []);
  const editable = () => (Array.isArray(list()) ? list() : makeList());
  const table = {
    list: rows,
    add() {
      editable().push(newRow());
      commitEdit(edits.rows);
    },
    remove(i) {
      editable().splice(i, 1);
      commitEdit(edits.rows);
    },
    setCell(i, field, value) {
      table.changeRow(i, (row) => (row[field] = value), edits.cell);
    },
    // A change of row i alone, committed as the given kind of edit.
    changeRow(i, mutate, edit = edits.rows) {
      mutate(editable()[i]);
      commitEdit(edit, part === undefined ? undefined : { part, row: i });
    },
    // Any other change of the list, committed as the given kind of edit.
    change(mutate, edit = edits.rows) {
      mutate(editable());
      commitEdit(edit);
    },
    // Draws the rows (or the empty row) into a table body and lets them reorder.
    fill(body, rowFor, { columns, emptyText }) {
      const shown = rows();
      body.replaceChildren(...(shown.length ? shown.map(rowFor) : [emptyRow(columns, emptyText)]));
      table.reorderable(body);
    },
    reorderable(body) {
      makeRowsDraggable(body, rows(), () => commitEdit(edits.order));
    },
  };
  addButton?.addEventListener('click', table.add);
  return table;
}
