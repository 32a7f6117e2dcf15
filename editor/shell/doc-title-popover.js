// The document-title chip's rename popover: renames the sheet and, once it
// has a file, moves that file to the new name.
import { state } from '../model/state.js';
import { save } from '../model/storage.js';
import { basename, fileState, pushRecent, removeRecent, saveFileState } from '../model/file-state.js';
import { hasHost, invoke } from './host-bridge.js';
import { documentLabel, updateWindowTitle } from './window-title.js';
import { fmSaveAs } from './file-save.js';
import { toast } from './toast.js';
import { chipRenamePath, cleanDocumentName, popoverCommitLabel, popoverWhereText } from './rules/document-names.js';

const GAP_BELOW_CHIP_PX = 6;
const FOCUS_DELAY_MS = 30;

let nodes = null;

export function mountDocTitlePopover({ chip, popover, nameField, where, commitButton, cancelButton }) {
  nodes = { chip, popover, nameField, where, commitButton };
  chip.addEventListener('click', toggleDocTitlePopover);
  commitButton.addEventListener('click', () => commitDocTitleRename());
  cancelButton.addEventListener('click', closeDocTitlePopover);
  nameField.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    commitDocTitleRename();
  });
}

function toggleDocTitlePopover(event) {
  event?.stopPropagation();
  if (nodes.popover.classList.contains('show')) return closeDocTitlePopover();
  const path = fileState.currentFilePath;
  nodes.nameField.value = documentLabel();
  nodes.where.textContent = popoverWhereText(path);
  nodes.commitButton.textContent = popoverCommitLabel(path);
  nodes.popover.style.top = `${nodes.chip.getBoundingClientRect().bottom + GAP_BELOW_CHIP_PX}px`;
  nodes.popover.classList.add('show');
  setTimeout(() => {
    nodes.nameField.focus();
    nodes.nameField.select();
  }, FOCUS_DELAY_MS);
  document.addEventListener('click', _onPageClick, true);
  document.addEventListener('keydown', _onPageKey, true);
}

function closeDocTitlePopover() {
  nodes.popover.classList.remove('show');
  document.removeEventListener('click', _onPageClick, true);
  document.removeEventListener('keydown', _onPageKey, true);
}

async function commitDocTitleRename() {
  const name = cleanDocumentName(nodes.nameField.value);
  if (!name) return toast("Name can't be empty");
  state.data.name = name;
  save();
  updateWindowTitle();
  if (!hasHost()) {
    closeDocTitlePopover();
    return toast(`Renamed to ${name}`);
  }
  if (fileState.currentFilePath) await _moveFile(name);
  else await _saveUnderName(name);
}

// The file keeps its old content until the next save, so it stays edited.
async function _moveFile(name) {
  const oldPath = fileState.currentFilePath;
  const newPath = chipRenamePath(oldPath, name);
  if (newPath === oldPath) return closeDocTitlePopover();
  try {
    await invoke('rename_callsheet', { oldPath, newPath });
  } catch (err) {
    console.error('Rename failed', err);
    return toast(`Rename failed: ${err?.message ?? String(err)}`);
  }
  fileState.currentFilePath = newPath;
  fileState.documentName = basename(newPath);
  pushRecent(newPath);
  removeRecent(oldPath);
  saveFileState();
  updateWindowTitle();
  closeDocTitlePopover();
  toast(`Renamed to ${fileState.documentName}`);
}

async function _saveUnderName(name) {
  fileState.documentName = name;
  saveFileState();
  updateWindowTitle();
  closeDocTitlePopover();
  await fmSaveAs();
}

function _onPageClick(event) {
  if (!nodes.popover.contains(event.target) && !nodes.chip.contains(event.target)) closeDocTitlePopover();
}

function _onPageKey(event) {
  if (event.key === 'Escape') closeDocTitlePopover();
}
