// Questions with more than a yes or no, in the confirmation dialog's style:
// pick one of a few answers, or type one.
import { esc } from '../model/escape.js';

const FOCUS_DELAY_MS = 20;

let dialogRoot = null;

export function mountChoiceDialog(root) {
  dialogRoot = root;
}

// The index of the option picked, or null when cancelled.
export function chooseOne(message, { title, options, cancelLabel }) {
  const list = options
    .map((option, i) => `<button type="button" class="btn btn-secondary choice-option" data-answer="${i}">${esc(option)}</button>`)
    .join('');
  return ask(message, { title, cancelLabel, middle: `<div class="choice-list">${list}</div>` }, (answer) => Number(answer));
}

// The text typed, or null when cancelled or left empty.
export function askText(message, { title, placeholder, confirmLabel, cancelLabel }) {
  const input = `<input type="text" class="choice-text" placeholder="${esc(placeholder ?? '')}">`;
  const confirm = `<button type="button" class="btn btn-primary" data-answer="text">${esc(confirmLabel || 'Continue')}</button>`;
  return ask(message, { title, cancelLabel, middle: input, confirm }, (answer, backdrop) =>
    backdrop.querySelector('.choice-text').value.trim() || null,
  );
}

function ask(message, { title, cancelLabel, middle, confirm = '' }, answerOf) {
  return new Promise((resolve) => {
    const backdrop = document.createElement('div');
    backdrop.className = 'modal-backdrop choice-backdrop';
    backdrop.innerHTML = `
      <div class="modal" role="dialog" aria-modal="true" aria-labelledby="choiceTitle">
        <div class="modal-head"><h2 class="modal-title" id="choiceTitle">${esc(title || 'Choose')}</h2></div>
        <div class="modal-body">${esc(message).replace(/\r?\n/g, '<br>')}${middle}</div>
        <div class="modal-foot">
          <button type="button" class="btn btn-secondary" data-answer="cancel">${esc(cancelLabel || 'Cancel')}</button>${confirm}
        </div>
      </div>`;

    function close(answer) {
      document.removeEventListener('keydown', onKey, true);
      backdrop.remove();
      resolve(answer === null || answer === 'cancel' ? null : answerOf(answer, backdrop));
    }
    function onKey(event) {
      if (event.key === 'Escape') close(null);
      else if (event.key === 'Enter' && confirm) close('text');
      else return;
      event.preventDefault();
      event.stopPropagation();
    }

    backdrop.addEventListener('click', (event) => {
      const answer = event.target.closest('[data-answer]')?.dataset.answer;
      if (answer) close(answer);
      else if (event.target === backdrop) close(null);
    });
    document.addEventListener('keydown', onKey, true);
    dialogRoot.append(backdrop);
    setTimeout(() => backdrop.querySelector('.choice-text, .choice-option')?.focus(), FOCUS_DELAY_MS);
  });
}
