// The text columns of the crew and cast grids, sized to what they hold. A
// width is counted in column units, about one average character of the
// grid's text: wide enough for the longest value of the column (capped, so
// one long address does not push the day columns away) and never narrower
// than its minimum. The field being edited is given room for all of its
// value.

export const PEOPLE_COLUMNS = Object.freeze([
  { key: 'role', min: 10, max: 24 },
  { key: 'name', min: 12, max: 24 },
  { key: 'agt', min: 6, max: 12 },
  { key: 'mobile', min: 11, max: 18 },
  { key: 'email', min: 14, max: 30 },
]);

// Capitals and the widest small letters take about a unit and a third;
// room for the caret is one unit.
const WIDE = /[A-Z@%&mw]/;
const WIDE_UNITS = 1.3;

export function textUnits(text) {
  let units = 1;
  for (const char of String(text ?? '')) units += WIDE.test(char) ? WIDE_UNITS : 1;
  return Math.ceil(units);
}

// While a field is typed in, its column only widens, and then with room for
// a few more characters: the grid is laid out again only now and then, never
// on every keystroke nor back and forth.
export const TYPING_ROOM = 4;

export function widthWhileTyping(width, text) {
  const needed = textUnits(text);
  return needed <= width ? width : needed + TYPING_ROOM;
}

// rows: crew or cast rows; returns { key: units } for every column.
export function columnUnits(rows, editing = null) {
  const widths = {};
  for (const { key, min, max } of PEOPLE_COLUMNS) {
    const longest = Math.max(0, ...rows.map((row) => textUnits(row[key])));
    widths[key] = Math.min(max, Math.max(min, longest));
  }
  if (editing && editing.key in widths) widths[editing.key] = Math.max(widths[editing.key], textUnits(editing.text));
  return widths;
}

export function peopleCountLabel(count) {
  return `${count} ${count === 1 ? 'person' : 'people'}`;
}
