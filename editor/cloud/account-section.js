// The account line of the settings view: who is signed in, with Sign out, or
// Sign in when no one is.
import { esc } from '../model/escape.js';
import { AuthService } from './auth-service.js';
import { signInClicked, signOutClicked } from './account-flows.js';

let section = null;

export function mountAccountSection(element) {
  section = element;
  section.addEventListener('click', (event) => {
    const action = event.target.closest('[data-account-action]')?.dataset.accountAction;
    if (action === 'sign-in') signInClicked();
    else if (action === 'sign-out') signOutClicked();
  });
  AuthService.onAuthChange(renderAccountSection);
  renderAccountSection();
}

export function renderAccountSection() {
  const user = AuthService.currentUser();
  section.innerHTML = user
    ? `<p class="account-line">Signed in as <b>${esc(user.email ?? '')}</b></p>
       <button type="button" class="btn btn-secondary" id="signOutButton" data-account-action="sign-out">Sign out</button>`
    : `<p class="account-line">Not signed in. Your work stays on this device.</p>
       <button type="button" class="btn btn-primary" id="signInButton" data-account-action="sign-in">Sign in</button>`;
}
