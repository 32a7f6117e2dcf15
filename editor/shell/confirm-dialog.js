// The editor's own confirmation dialog, used by every question to the producer.
import { esc } from '../model/escape.js';

const FOCUS_DELAY_MS = 20;

let dialogRoot = null;

export function mountConfirmDialog(root) {
  dialogRoot = root;
}

export function simpleConfirm(message, opts = {}) {
  return new Promise((resolve) => {
    const backdrop = buildDialog(message, opts);
    const confirmButton = backdrop.querySelector('[data-answer="yes"]');

    function close(answer) {
      document.removeEventListener('keydown', onKey, true);
      backdrop.remove();
      resolve(answer);
    }
    function onKey(event) {
      if (event.key === 'Enter') close(true);
      else if (event.key === 'Escape') close(false);
      else return;
      event.preventDefault();
      event.stopPropagation();
    }

    backdrop.addEventListener('click', (event) => {
      const answer = event.target.closest('[data-answer]')?.dataset.answer;
      if (answer) close(answer === 'yes');
      else if (event.target === backdrop) close(false);
    });
    document.addEventListener('keydown', onKey, true);
    dialogRoot.append(backdrop);
    setTimeout(() => confirmButton.focus(), FOCUS_DELAY_MS);
  });
}

function buildDialog(message, { title, confirmLabel, cancelLabel, danger } = {}) {
  const backdrop = document.createElement('div');
  backdrop.className = 'modal-backdrop confirm-backdrop';
  backdrop.innerHTML = `
    <div class="modal" role="alertdialog" aria-modal="true" aria-labelledby="confirmTitle">
      <div class="modal-head"><h2 class="modal-title" id="confirmTitle">${esc(title || 'Confirm')}</h2></div>
      <div class="modal-body">${esc(message).replace(/\r?\n/g, '<br>')}</div>
      <div class="modal-foot">
        <button type="button" class="btn btn-secondary" data-answer="no">${esc(cancelLabel || 'Cancel')}</button>
        <button type="button" class="btn ${danger ? 'btn-danger' : 'btn-primary'}" data-answer="yes">${esc(confirmLabel || 'Continue')}</button>
      </div>
    </div>`;
  return backdrop;
}
