// The crew and cast tables: one row per person, one call column per day.
import { getCalltimeOn, isRequiredOn } from '../../model/accessors.js';
import { emptyRow, headCell, headCells, keyedTable } from './blocks.js';
import { inline } from './text.js';
import { composedRows } from './row-cache.js';

function _dayCell(row, day, inferCall) {
  if (!isRequiredOn(row, day.id)) return '<td class="ct-cell off">—</td>';
  const call = getCalltimeOn(row, day.id) || inferCall(row, day);
  return `<td class="ct-cell">${inline(call)}</td>`;
}

function _personRow(row, days, inferCall) {
  const cells = [row.role, row.name, row.agt, row.mobile, row.email].map((v) => `<td>${inline(v)}</td>`);
  return `<tr>${cells.join('')}${days.map((day) => _dayCell(row, day, inferCall)).join('')}</tr>`;
}

// A person with no call of their own on a day gets inferCall(row, day), so
// the days are what every row reads besides its own record. A keyed table: a
// keystroke in one person's cell composes and patches that person's row.
export function peopleTable({ cls, firstHeader, rows, days, inferCall, emptyText }) {
  const heads = headCells([firstHeader, 'NAME', 'AGT', 'MOBILE', 'EMAIL']);
  const dayHeads = days.map((_, i) => headCell(`D${i + 1}`, 'day-col'));
  const body = rows.length
    ? composedRows(cls, rows, days, (row) => _personRow(row, days, inferCall))
    : [emptyRow(emptyText, 5 + days.length)];
  return keyedTable({ key: cls, cls, head: [...heads, ...dayHeads], rows: body });
}
