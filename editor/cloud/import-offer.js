// The question after a device's first sign-in: bring the work done before
// signing in into the account, or start fresh.
import { esc } from '../model/escape.js';

let root = null;

export function mountImportOffer(rootElement) {
  root = rootElement;
}

const _count = (n, one, many) => `${n} ${n === 1 ? one : many}`;

export function offerLocalDataImport(snapshot) {
  const items = [
    snapshot.brand ? 'Brand profile' : null,
    snapshot.contactsDB.length ? _count(snapshot.contactsDB.length, 'contact', 'contacts') : null,
    snapshot.locationsDB.length ? _count(snapshot.locationsDB.length, 'location', 'locations') : null,
  ].filter(Boolean);
  if (!items.length) return Promise.resolve(false);
  return new Promise((resolve) => {
    const backdrop = document.createElement('div');
    backdrop.className = 'modal-backdrop import-offer-backdrop';
    backdrop.innerHTML = `
      <div class="modal" role="dialog" aria-modal="true" aria-labelledby="importOfferTitle">
        <div class="modal-head"><h2 class="modal-title" id="importOfferTitle">Bring your work into your account?</h2></div>
        <div class="modal-body">
          <p>We saved this while you were trying things out:</p>
          <ul class="import-offer-list">${items.map((item) => `<li>${esc(item)}</li>`).join('')}</ul>
          <p class="import-offer-note">Adds these to your account in the cloud. If you'd rather start fresh, pick "Start fresh".</p>
        </div>
        <div class="modal-foot">
          <button type="button" class="btn btn-secondary" data-answer="no">Start fresh</button>
          <button type="button" class="btn btn-primary" data-answer="yes">Bring it in</button>
        </div>
      </div>`;
    backdrop.addEventListener('click', (event) => {
      const answer = event.target.closest('[data-answer]')?.dataset.answer;
      if (!answer) return;
      backdrop.remove();
      resolve(answer === 'yes');
    });
    root.append(backdrop);
  });
}
