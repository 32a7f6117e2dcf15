// Building the distribution views' elements: attributes and text are set as
// data, so nothing the producer typed is ever read as markup.

// attrs: attribute values, `text` for the text content, `on<event>` for listeners.
export function h(tag, attrs = {}, ...children) {
  const element = document.createElement(tag);
  for (const [name, value] of Object.entries(attrs)) {
    if (value === undefined || value === null || value === false) continue;
    if (name === 'text') element.textContent = value;
    else if (name.startsWith('on')) element.addEventListener(name.slice(2), value);
    else if (name === 'value' || name === 'checked') element[name] = value;
    else element.setAttribute(name, value === true ? '' : String(value));
  }
  element.append(...children.flat().filter((child) => child !== null && child !== undefined && child !== false));
  return element;
}

// The editor's on/off switch bound to `onchange(checked)`.
export function switchInput({ checked, label, onchange }) {
  return h(
    'label',
    { class: 'switch', title: label },
    h('input', { type: 'checkbox', checked, 'aria-label': label, onchange: (event) => onchange(event.target.checked) }),
    h('span', { class: 'switch-track', 'aria-hidden': 'true' }),
  );
}
