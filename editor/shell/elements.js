// Small builders for the panels drawn by script. Text goes in as text, never
// as markup.

export function element(tag, className = '', text = undefined) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
}

export function addButton(text, onClick) {
  const node = element('button', 'btn-add', text);
  node.type = 'button';
  node.addEventListener('click', onClick);
  return node;
}
