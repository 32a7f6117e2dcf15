// The review where the producer ticks who joins the library, shared by every
// import of people: from an old call sheet PDF, and from vCard and CSV files.
import { state } from '../model/state.js';
import { save } from '../model/storage.js';
import { storeLibraryEntries } from '../model/library/library-store.js';
import {
  addedToast,
  confirmLabel,
  contactsFromCandidates,
  reviewStatus,
  reviewSubtitle,
  selectedCandidates,
  setAllSelected,
  setCandidateSelected,
} from '../model/library/contact-import.js';
import { node } from './view-parts.js';

let nodes = null;
let services = null;
let _pdfImportCandidates = null;

// nodes: { modal, title, subtitle, rows, selectAll, clearSelection, cancel,
//   close, confirm }; services: { toast(text), afterContactsAdded() }
export function mountImportReview(viewNodes, viewServices) {
  nodes = viewNodes;
  services = viewServices;
  nodes.selectAll.addEventListener('click', () => pdfImportToggleAll(true));
  nodes.clearSelection.addEventListener('click', () => pdfImportToggleAll(false));
  nodes.cancel.addEventListener('click', closePdfImportModal);
  nodes.close.addEventListener('click', closePdfImportModal);
  nodes.confirm.addEventListener('click', confirmPdfImport);
  nodes.modal.addEventListener('click', (event) => {
    if (event.target === nodes.modal) closePdfImportModal();
  });
  nodes.rows.addEventListener('change', (event) => {
    const box = event.target.closest('input[data-index]');
    if (box) pdfImportToggleRow(Number(box.dataset.index), box.checked);
  });
}

// candidates: the review's rows, their duplicates already marked.
export function reviewImportedPeople(title, candidates) {
  _pdfImportCandidates = candidates;
  nodes.title.textContent = title;
  showPdfImportModal();
}

export function showPdfImportModal() {
  nodes.modal.hidden = false;
  renderPdfImportPreview();
}

export function closePdfImportModal() {
  nodes.modal.hidden = true;
  nodes.rows.replaceChildren();
  _pdfImportCandidates = null;
}

export function renderPdfImportPreview() {
  const candidates = _pdfImportCandidates ?? [];
  nodes.subtitle.textContent = reviewSubtitle(candidates);
  nodes.rows.replaceChildren(...candidates.map(reviewRow));
  nodes.confirm.textContent = confirmLabel(candidates);
  nodes.confirm.disabled = selectedCandidates(candidates).length === 0;
}

function reviewRow(candidate, index) {
  const row = node('tr', candidate.duplicate ? 'pdf-import-duplicate' : '');
  const tick = node('input');
  tick.type = 'checkbox';
  tick.dataset.index = String(index);
  tick.checked = candidate.selected && !candidate.duplicate;
  tick.disabled = candidate.duplicate;
  const tickCell = node('td');
  tickCell.append(tick);
  const nameCell = node('td');
  nameCell.append(node('b', '', candidate.name));
  row.append(
    tickCell,
    node('td', '', candidate.role),
    nameCell,
    node('td', '', candidate.phone),
    node('td', '', candidate.email),
    node('td', 'pdf-import-status', reviewStatus(candidate)),
  );
  return row;
}

export function pdfImportToggleRow(index, on) {
  setCandidateSelected(_pdfImportCandidates ?? [], index, on);
  renderPdfImportPreview();
}

export function pdfImportToggleAll(on) {
  setAllSelected(_pdfImportCandidates ?? [], on);
  renderPdfImportPreview();
}

export function confirmPdfImport() {
  const entries = contactsFromCandidates(_pdfImportCandidates ?? []);
  if (!entries.length) {
    services.toast('Nothing selected');
    return;
  }
  state.data.contactsDB.push(...entries);
  storeLibraryEntries('contacts', entries);
  save();
  services.afterContactsAdded();
  closePdfImportModal();
  services.toast(addedToast(entries.length));
}
