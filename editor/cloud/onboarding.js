// The three-step wizard that sets up a new account's brand: the company,
// the logo and sender defaults, then a summary. Finishing (or skipping)
// writes the draft into the brand, the producer into the brand contacts and
// the account profile, and pushes the brand to the account at once.
import { state } from '../model/state.js';
import { esc } from '../model/escape.js';
import { save, saveAppState, syncBrandProfileToApp } from '../model/storage.js';
import { AuthService } from './auth-service.js';
import { CloudService } from './cloud-service.js';
import { getSupabase, isCloudConfigured } from './supabase-client.js';
import { brandFromOnboarding, profileFromOnboarding, seedOnboardingDraft } from './onboarding-draft.js';

const LAST_STEP = 3;
const SKIP_QUESTION = 'Skip onboarding? You can edit your Brand Profile any time.';

const COMPANY_FIELDS = [
  ['companyName', 'Company name', 'Your production company'],
  ['userName', 'Your name', 'First and last'],
  ['role', 'Your role / title', 'Your role'],
  ['email', 'Email', 'you@yourcompany.com'],
  ['phone', 'Phone', 'Mobile or office'],
  ['address', 'Address', 'Production office address'],
];

const BRANDING_FIELDS = [
  ['defaultSenderName', 'Default sender name', 'What recipients see in From:'],
  ['defaultSenderEmail', 'Default sender email', 'callsheets@yourcompany.com'],
  ['website', 'Website', 'https://yourcompany.com'],
  ['brandColour', 'Brand colour', 'Hex colour'],
];

// { overlay, card, logoPicker, services: { confirm, toast, renderApp } }
let ui = null;
let _onbDraft = null;
let _onbStep = 1;

export function mountOnboarding({ overlay, card, logoPicker, services }) {
  ui = { overlay, card, logoPicker, services };
  card.addEventListener('input', (event) => {
    const field = event.target.dataset.draft;
    if (field && _onbDraft) _onbDraft[field] = event.target.value;
  });
  card.addEventListener('click', (event) => {
    const action = event.target.closest('[data-onb-action]')?.dataset.onbAction;
    if (action) ACTIONS[action]();
  });
  logoPicker.addEventListener('change', onbHandleLogoUpload);
}

const ACTIONS = {
  back: () => onbBack(),
  next: () => onbNext(),
  skip: () => onbSkip(),
  finish: () => onbFinish(),
  'pick-logo': () => ui.logoPicker.click(),
  'remove-logo': () => {
    Object.assign(_onbDraft, { logoDataUrl: null, logoFile: null });
    renderOnboarding();
  },
};

export function showOnboarding() {
  _onbStep = 1;
  _onbDraft = seedOnboardingDraft({ brand: state.data.brand, profile: AuthService.currentProfile(), user: AuthService.currentUser() });
  ui.overlay.classList.add('show');
  renderOnboarding();
}

export function hideOnboarding() {
  ui.overlay.classList.remove('show');
  _onbDraft = null;
}

export function onbBack() {
  _onbStep = Math.max(1, _onbStep - 1);
  renderOnboarding();
}

export function onbNext() {
  _onbStep = Math.min(LAST_STEP, _onbStep + 1);
  renderOnboarding();
}

export async function onbSkip() {
  if (await ui.services.confirm(SKIP_QUESTION, { title: 'Skip setup', confirmLabel: 'Skip setup' })) await onbFinish({ skipped: true });
}

export function onbHandleLogoUpload(event) {
  const file = event.target.files?.[0];
  event.target.value = '';
  if (!file || !_onbDraft) return;
  const reader = new FileReader();
  reader.onload = () => {
    if (!_onbDraft) return;
    Object.assign(_onbDraft, { logoDataUrl: String(reader.result), logoFile: file });
    renderOnboarding();
  };
  reader.onerror = () => console.warn('logo read failed', reader.error);
  reader.readAsDataURL(file);
}

export async function onbFinish({ skipped = false } = {}) {
  const draft = _onbDraft;
  if (!draft) return;
  state.data.brand = brandFromOnboarding(state.data.brand, draft);
  syncBrandProfileToApp();
  save();
  await _updateAccountProfile(draft);
  if (isCloudConfigured()) await _sendBrandToAccount(draft.logoFile);
  hideOnboarding();
  ui.services.renderApp();
  ui.services.toast(skipped ? 'You can finish setup any time in Brand Profile.' : 'Brand profile saved.');
}

async function _updateAccountProfile(draft) {
  const client = getSupabase();
  const user = AuthService.currentUser();
  if (!client || !user) return;
  try {
    const { error } = await client.from('profiles').update(profileFromOnboarding(draft)).eq('id', user.id);
    if (error) throw error;
    await AuthService.refreshProfile();
  } catch (err) {
    console.warn('profile update failed', err);
  }
}

async function _sendBrandToAccount(logoFile) {
  try {
    const url = logoFile ? await CloudService.uploadLogo(logoFile) : null;
    if (url) {
      state.data.brand.logoUrl = url;
      if (state.app.brandProfile) state.app.brandProfile.logoUrl = url;
      saveAppState();
      save();
    }
    await CloudService.pushBrandProfile(state.data.brand);
  } catch (err) {
    console.warn('onbFinish cloud push failed', err);
  }
}

function _field([field, label, placeholder]) {
  return `<label class="onb-field">${esc(label)}
      <input type="text" data-draft="${field}" placeholder="${esc(placeholder)}" spellcheck="false">
    </label>`;
}

function _companyStep() {
  return `<h2 class="onb-heading">Tell us about your production company</h2>
    <p class="onb-line">This information will appear on every call sheet you create. You can change it later in Brand Profile.</p>
    <div class="onb-fields">${COMPANY_FIELDS.map(_field).join('')}</div>`;
}

function _brandingStep() {
  const logo = _onbDraft.logoDataUrl;
  return `<h2 class="onb-heading">Add your branding</h2>
    <p class="onb-line">Your logo appears on the top of every call sheet PDF. Optional but recommended.</p>
    <div class="onb-logo">
      <div class="onb-logo-preview">${logo ? '<img alt="Logo">' : '<span>No logo</span>'}</div>
      <div class="onb-logo-actions">
        <button type="button" class="btn btn-secondary" data-onb-action="pick-logo">${logo ? 'Replace logo' : 'Upload logo'}</button>
        ${logo ? '<button type="button" class="btn btn-secondary" data-onb-action="remove-logo">Remove</button>' : ''}
      </div>
    </div>
    <p class="onb-note">PNG or SVG, up to about 1MB. Transparent backgrounds look best.</p>
    <div class="onb-fields">${BRANDING_FIELDS.map(_field).join('')}</div>`;
}

function _summaryStep() {
  const { companyName, userName, role, email } = _onbDraft;
  const who = userName ? `${userName}${role ? ` · ${role}` : ''}` : '';
  return `<h2 class="onb-heading">You're all set 🎬</h2>
    <p class="onb-line">Your brand profile is saved to your account and will appear on every call sheet you create. You can edit it any time from the Brand Profile tab.</p>
    <div class="onb-summary">
      <div class="onb-summary-company">${esc(companyName || 'Your production company')}</div>
      ${who ? `<div>${esc(who)}</div>` : ''}
      ${email ? `<div>${esc(email)}</div>` : ''}
    </div>
    <p class="onb-note">Tip: you can add contacts and locations later as you build call sheets — they all save to your account automatically.</p>`;
}

const STEPS = { 1: _companyStep, 2: _brandingStep, 3: _summaryStep };

function _buttons() {
  const back = _onbStep > 1 ? '<button type="button" class="btn btn-secondary" data-onb-action="back">← Back</button>' : '<span></span>';
  const forward = _onbStep < LAST_STEP
    ? `<button type="button" class="btn btn-secondary" data-onb-action="skip">Skip setup</button>
       <button type="button" class="btn btn-primary" data-onb-action="next">Next →</button>`
    : '<button type="button" class="btn btn-primary" data-onb-action="finish">Create my first call sheet</button>';
  return `<div class="onb-buttons">${back}<div class="onb-forward">${forward}</div></div>`;
}

export function renderOnboarding() {
  if (!_onbDraft) return;
  const pips = [1, 2, 3].map((step) => `<span class="onb-pip${step <= _onbStep ? ' done' : ''}"></span>`).join('');
  ui.card.innerHTML = `<div class="onb-progress">${pips}</div>${STEPS[_onbStep]()}${_buttons()}`;
  ui.card.dataset.step = String(_onbStep);
  for (const input of ui.card.querySelectorAll('[data-draft]')) input.value = _onbDraft[input.dataset.draft] ?? '';
  const preview = ui.card.querySelector('.onb-logo-preview img');
  if (preview) preview.src = _onbDraft.logoDataUrl;
}
