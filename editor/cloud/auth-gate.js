// The full-window sign-in gate in its four modes: sign in, sign up, and the
// two steps of the password reset by e-mailed code.
import { esc } from '../model/escape.js';
import { AuthService } from './auth-service.js';
import { isCloudConfigured } from './supabase-client.js';

const CONFIRM_RETURN_MS = 1500;
const MIN_PASSWORD = 8;

const HEADINGS = {
  signup: 'Create your account',
  forgot: 'Reset password',
  'forgot-code': 'Enter your code',
  signin: 'Welcome back',
};
const SUBTITLES = {
  signup: 'Your brand profile, contacts and locations follow you everywhere you sign in.',
  forgot: 'We’ll email you a 6-digit code. Enter it on the next screen with your new password.',
  signin: 'Sign in to load your call sheets, contacts and locations.',
};

let gate = null;
let card = null;
let onSignedIn = async () => {};
let _authMode = 'signin';
let _resetEmailDraft = '';

// `afterAuthSuccess` runs once the gate has signed someone in.
export function mountAuthGate({ gate: gateElement, card: cardElement, afterAuthSuccess }) {
  gate = gateElement;
  card = cardElement;
  onSignedIn = afterAuthSuccess;
  card.addEventListener('click', _onClick);
  card.addEventListener('submit', (event) => {
    event.preventDefault();
    _run(event.target.dataset.submit);
  });
}

export function showAuthGate() {
  renderAuthGate();
  gate.classList.add('show');
}

export function hideAuthGate() {
  gate.classList.remove('show');
}

export const authGateShown = () => gate?.classList.contains('show') ?? false;

export function setAuthMode(mode) {
  _authMode = mode;
  renderAuthGate();
}

export function skipAuthGate() {
  hideAuthGate();
}

const HANDLERS = {
  signin: () => handleSignIn(),
  signup: () => handleSignUp(),
  forgot: () => handleForgotPassword(),
  'forgot-code': () => handleVerifyResetCode(),
};

function _run(mode) {
  HANDLERS[mode]?.();
}

function _onClick(event) {
  const target = event.target.closest('[data-mode], [data-action]');
  if (!target) return;
  event.preventDefault();
  if (target.dataset.mode) setAuthMode(target.dataset.mode);
  else if (target.dataset.action === 'skip') skipAuthGate();
  else if (target.dataset.action === 'resend') handleForgotPassword();
}

const _field = (id) => card.querySelector(`#${id}`);
const _value = (id) => _field(id)?.value ?? '';

function _showLine(shown, hidden, text) {
  const line = _field(shown);
  line.textContent = text;
  line.hidden = false;
  _field(hidden).hidden = true;
}

const _showAuthError = (text) => _showLine('authError', 'authSuccess', text);
const _showAuthSuccess = (text) => _showLine('authSuccess', 'authError', text);
const _message = (err) => err?.message || String(err);

export async function handleSignIn() {
  const email = _value('authEmail').trim();
  const password = _value('authPassword');
  if (!email || !password) return _showAuthError('Email and password are required');
  try {
    await AuthService.signIn({ email, password });
    _showAuthSuccess('Signed in — loading your data…');
    await onSignedIn();
  } catch (err) {
    _showAuthError(_message(err));
  }
}

export async function handleSignUp() {
  const email = _value('authEmail').trim();
  const password = _value('authPassword');
  if (!email || !password) return _showAuthError('Email and password are required');
  if (password.length < MIN_PASSWORD) return _showAuthError('Password must be at least 8 characters');
  try {
    const result = await AuthService.signUp({ email, password, displayName: _value('authName').trim() });
    if (!result.session) {
      _showAuthSuccess('Check your inbox to confirm your email, then sign in.');
      setTimeout(() => setAuthMode('signin'), CONFIRM_RETURN_MS);
      return;
    }
    _showAuthSuccess('Account created — let’s set up your brand profile.');
    await onSignedIn({ signedUp: true });
  } catch (err) {
    _showAuthError(_message(err));
  }
}

export async function handleForgotPassword() {
  const email = (_field('authEmail') ? _value('authEmail') : _resetEmailDraft).trim();
  if (!email) return _showAuthError('Email is required');
  try {
    _resetEmailDraft = email;
    await AuthService.resetPassword(email);
    setAuthMode('forgot-code');
    _showAuthSuccess('Code sent — check your inbox (and spam folder).');
  } catch (err) {
    _showAuthError(_message(err));
  }
}

export async function handleVerifyResetCode() {
  const code = _value('authCode').replace(/\D/g, '');
  if (code.length < 6) return _showAuthError('Enter the code from the email');
  const password = _value('authPassword');
  if (password.length < MIN_PASSWORD) return _showAuthError('New password must be at least 8 characters');
  if (!_resetEmailDraft) return _showAuthError('Email missing — go back and start over');
  try {
    await AuthService.verifyResetCode({ email: _resetEmailDraft, code });
    await AuthService.updatePassword(password);
    _showAuthSuccess('Password updated — signing you in…');
    await onSignedIn();
  } catch (err) {
    _showAuthError(_message(err));
  }
}

const MARK = `<svg class="auth-mark" viewBox="0 0 28 28" aria-hidden="true">
  <rect x="1" y="1" width="26" height="26" rx="7" fill="var(--navy)"/>
  <path d="M8 9.5h12M14 9.5v10" stroke="var(--cream)" stroke-width="2.4" stroke-linecap="round"/>
  <circle cx="20.5" cy="19.5" r="2.2" fill="var(--accent)"/></svg>`;

const _input = (id, label, attrs) =>
  `<label class="auth-field" for="${id}"><span>${label}</span><input id="${id}" ${attrs}></label>`;

function _form(mode, disabled) {
  const off = disabled ? ' disabled' : '';
  const email = (value = '') => _input('authEmail', 'Email', `type="email" autocomplete="email" required value="${esc(value)}"`);
  const password = (label, autocomplete) =>
    _input('authPassword', label, `type="password" autocomplete="${autocomplete}" required minlength="8"`);
  switch (mode) {
    case 'signup':
      return [
        _input('authName', 'Display name', 'type="text" autocomplete="name" placeholder="What should we call you?"'),
        email(), password('Password', 'new-password'),
        `<button type="submit" class="btn btn-primary auth-submit"${off}>Create account</button>`,
        '<p class="auth-note">By creating an account you agree to the Tessaryn terms.</p>',
      ];
    case 'forgot':
      return [
        email(_resetEmailDraft),
        `<button type="submit" class="btn btn-primary auth-submit"${off}>Send reset code</button>`,
        '<p class="auth-links"><a href="#" data-mode="signin">← Back to sign in</a></p>',
      ];
    case 'forgot-code':
      return [
        `<p class="auth-note">We sent a code to ${_resetEmailDraft ? `<b>${esc(_resetEmailDraft)}</b>` : 'your email'}. ` +
          'Check your inbox (and spam folder) — the code expires in 1 hour.</p>',
        _input('authCode', 'Verification code',
          'type="text" class="auth-code" inputmode="numeric" maxlength="10" autocomplete="one-time-code"'),
        password('New password', 'new-password'),
        '<button type="submit" class="btn btn-primary auth-submit">Set new password</button>',
        '<p class="auth-links"><a href="#" data-action="resend">Resend code</a> <a href="#" data-mode="signin">← Back to sign in</a></p>',
      ];
    default:
      return [
        email(), password('Password', 'current-password'),
        `<button type="submit" class="btn btn-primary auth-submit"${off}>Sign in</button>`,
        '<p class="auth-links"><a href="#" data-mode="forgot">Forgot password?</a></p>',
      ];
  }
}

export function renderAuthGate() {
  const mode = _authMode;
  const configured = isCloudConfigured();
  const tabbed = mode === 'signin' || mode === 'signup';
  const tab = (to, label) =>
    `<button type="button" class="auth-tab${mode === to ? ' active' : ''}" data-mode="${to}" aria-pressed="${mode === to}">${label}</button>`;
  card.innerHTML = [
    `<div class="auth-brand">${MARK}<span class="auth-name">Tessaryn</span></div>`,
    `<h1 class="auth-heading">${HEADINGS[mode]}</h1>`,
    SUBTITLES[mode] ? `<p class="auth-subtitle">${SUBTITLES[mode]}</p>` : '',
    configured ? '' : '<div class="auth-warning" role="alert">The cloud is not configured in this build, so accounts are unavailable. ' +
      'Set <code>supabaseUrl</code> and <code>supabaseAnonKey</code> to use one.</div>',
    tabbed ? `<div class="auth-tabs" role="tablist">${tab('signin', 'Sign in')}${tab('signup', 'Sign up')}</div>` : '',
    `<form class="auth-form" data-submit="${mode}" novalidate>`,
    '<p id="authError" class="auth-error" role="alert" hidden></p><p id="authSuccess" class="auth-success" role="status" hidden></p>',
    ..._form(mode, !configured),
    '</form>',
    tabbed ? '<div class="auth-footer"><a href="#" data-action="skip">Try the editor first →</a></div>' : '',
  ].join('');
}
