// Help → Keyboard shortcuts: the application menu's accelerators, listed for
// reading. Nothing here binds keys; the menu does.

const SHORTCUT_GROUPS = Object.freeze([
  {
    heading: 'File',
    rows: [
      ['Ctrl+N', 'New call sheet'],
      ['Ctrl+O', 'Open…'],
      ['Ctrl+Shift+O', 'Open Recent…'],
      ['Ctrl+S', 'Save'],
      ['Ctrl+Shift+S', 'Save As…'],
      ['Ctrl+P', 'Export to PDF…'],
      ['Ctrl+Shift+E', 'Send call sheet…'],
    ],
  },
  {
    heading: 'View',
    rows: [
      ['Ctrl+1', 'Brand Profile'],
      ['Ctrl+2', 'Call Sheet'],
      ['Ctrl+3', 'Crew'],
      ['Ctrl+4', 'Locations'],
      ['Ctrl+5 / Ctrl+,', 'Settings'],
    ],
  },
  { heading: 'Help', rows: [['Ctrl+/', 'Show this list']] },
]);

let openPanel = null;

function element(tag, className, text) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
}

function buildPanel() {
  const backdrop = element('div', 'shortcuts-backdrop');
  backdrop.id = 'shortcutsModal';
  const dialog = element('div', 'shortcuts-dialog');
  dialog.setAttribute('role', 'dialog');
  dialog.setAttribute('aria-label', 'Keyboard shortcuts');
  const head = element('div', 'shortcuts-head');
  const titles = element('div');
  titles.append(element('h2', 'shortcuts-title', 'Keyboard shortcuts'), element('p', 'shortcuts-note', 'Same accelerators shown in the menu bar.'));
  const close = element('button', 'shortcuts-close', '✕');
  close.type = 'button';
  close.setAttribute('aria-label', 'Close');
  close.addEventListener('click', closeKeyboardShortcutsModal);
  head.append(titles, close);
  dialog.append(head);
  for (const { heading, rows } of SHORTCUT_GROUPS) {
    const group = element('section', 'shortcuts-group');
    group.append(element('h3', 'shortcuts-group-heading', heading));
    for (const [keys, description] of rows) {
      const row = element('div', 'shortcuts-row');
      row.append(element('span', 'shortcuts-description', description), element('kbd', 'shortcuts-keys', keys));
      group.append(row);
    }
    dialog.append(group);
  }
  backdrop.append(dialog);
  backdrop.addEventListener('click', (event) => {
    if (event.target === backdrop) closeKeyboardShortcutsModal();
  });
  return backdrop;
}

function onKey(event) {
  if (event.key !== 'Escape') return;
  event.preventDefault();
  event.stopPropagation();
  closeKeyboardShortcutsModal();
}

export function showKeyboardShortcutsModal() {
  closeKeyboardShortcutsModal();
  openPanel = buildPanel();
  document.body.append(openPanel);
  document.addEventListener('keydown', onKey, true);
}

export function closeKeyboardShortcutsModal() {
  document.removeEventListener('keydown', onKey, true);
  openPanel?.remove();
  openPanel = null;
}
