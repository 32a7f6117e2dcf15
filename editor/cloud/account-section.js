// The account card of the settings view: who is signed in, with Sign out, or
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
  const profile = AuthService.currentProfile();
  const heading = '<h2 class="settings-card-title">Account</h2>';
  if (!user) {
    section.innerHTML = `${heading}
      <p class="account-line">Not signed in. Sign in to sync your data across devices.</p>
      <button type="button" class="btn btn-primary" id="signInButton" data-account-action="sign-in">Sign in</button>`;
    return;
  }
  const email = user.email ?? '';
  section.innerHTML = `${heading}
    <p class="account-line"><b>${esc(profile?.display_name || email)}</b></p>
    <p class="account-line account-detail">${esc(email)}</p>
    ${profile?.role ? `<p class="account-line account-detail">${esc(profile.role)}</p>` : ''}
    <button type="button" class="btn btn-secondary" id="signOutButton" data-account-action="sign-out">Sign out</button>`;
}
