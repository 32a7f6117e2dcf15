// The Open Recent picker: a modal list of the recent files that resolves to
// the path picked, or to null.
import { basename, clearRecent } from '../model/file-state.js';
import { esc } from '../model/escape.js';
import { toast } from './toast.js';

let nodes = null;
let shown = null; // { paths, resolve } while the picker is open

export function mountRecentPicker({ backdrop, list }) {
  nodes = { backdrop, list };
  backdrop.addEventListener('click', _onClick);
}

export function pickFromRecent(paths) {
  if (shown) _close(null);
  nodes.list.innerHTML = paths.map(_rowHtml).join('');
  nodes.backdrop.hidden = false;
  return new Promise((resolve) => {
    shown = { paths, resolve };
  });
}

function _rowHtml(path, index) {
  return `<button type="button" class="recent-row" data-index="${index}">
    <span class="recent-name">${esc(basename(path))}</span>
    <span class="recent-path">${esc(path)}</span>
  </button>`;
}

function _onClick(event) {
  const row = event.target.closest('.recent-row');
  const action = event.target.closest('[data-recent]')?.dataset.recent;
  if (row) _close(shown.paths[Number(row.dataset.index)]);
  else if (action === 'clear') _clearList();
  else if (action === 'cancel' || event.target === nodes.backdrop) _close(null);
}

function _clearList() {
  clearRecent();
  _close(null);
  toast('Cleared recent files');
}

function _close(path) {
  nodes.backdrop.hidden = true;
  nodes.list.replaceChildren();
  const { resolve } = shown;
  shown = null;
  resolve(path);
}
