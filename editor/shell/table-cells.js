// Building blocks of the editor's table rows. Values go in as input values
// and text, never as markup.

export const NO_TEXT_HELP = Object.freeze({ autocapitalize: 'off', autocorrect: 'off', spellcheck: 'false' });

export function rowElement(index) {
  const row = document.createElement('tr');
  row.dataset.rowIndex = String(index);
  return row;
}

export function handleCell() {
  const cell = document.createElement('td');
  cell.className = 'row-handle';
  cell.title = 'Drag to reorder';
  cell.append(icon('grip'));
  return cell;
}

// A symbol drawn by the style sheet, so it needs no font that has it.
export function icon(name) {
  const glyph = document.createElement('span');
  glyph.className = `icon icon-${name}`;
  glyph.setAttribute('aria-hidden', 'true');
  return glyph;
}

// attrs: extra input attributes (id, placeholder, inputmode, …).
export function inputCell(value, onInput, attrs = {}) {
  const cell = document.createElement('td');
  cell.append(textInput(value, onInput, attrs));
  return cell;
}

export function textInput(value, onInput, attrs = {}) {
  const input = document.createElement('input');
  input.type = 'text';
  input.autocomplete = 'off';
  for (const [name, attrValue] of Object.entries(attrs)) input.setAttribute(name, attrValue);
  input.value = value ?? '';
  input.addEventListener('input', () => onInput(input.value, input));
  return input;
}

export function deleteCell(onDelete, title = 'Remove row') {
  const cell = document.createElement('td');
  cell.className = 'col-delete';
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'row-delete';
  button.dataset.focusKey = 'delete';
  button.title = title;
  button.setAttribute('aria-label', title);
  button.append(icon('remove'));
  button.addEventListener('click', onDelete);
  cell.append(button);
  return cell;
}

export function emptyRow(columns, text) {
  const row = document.createElement('tr');
  row.className = 'empty-row';
  const cell = document.createElement('td');
  cell.colSpan = columns;
  cell.textContent = text;
  row.append(cell);
  return row;
}

export function headerCell(text, attrs = {}) {
  const cell = document.createElement('th');
  cell.textContent = text;
  for (const [name, value] of Object.entries(attrs)) cell.setAttribute(name, value);
  return cell;
}
