// What follows a sign-in, the start-up hand-over to the account, and
// sign-out. The shell's services (drawing the editor, questions, saving the
// document, reloading) are handed in by the start-up.
import { state } from '../model/state.js';
import { saveAppState } from '../model/storage.js';
import { AuthService } from './auth-service.js';
import { getSupabase, isCloudConfigured } from './supabase-client.js';
import { hideAuthGate, showAuthGate, authGateShown } from './auth-gate.js';
import { offerLocalDataImport } from './import-offer.js';
import { showOnboarding } from './onboarding.js';
import { CloudService } from './cloud-service.js';
import { brandNeedsOnboarding } from './onboarding-draft.js';
import {
  hasLocalDataWorthImporting, importLocalDataToAccount, pullAccountData, pullAtStartUp, replaceWithBlankAccountData,
  snapshotLocalData, wipeAccountData,
} from './account-data.js';

const SIGN_OUT_QUESTION =
  'Sign out? Your brand profile, contacts and library will stay safely in the cloud and re-appear when you sign back in. ' +
  'The app will return to a clean state on this device.';

let shell = null;

// services: renderApp(), simpleConfirm(message, opts), saveEditedDocument()
// (true when the document may be let go), reloadEditor()
export function mountAccountFlows(services) {
  shell = services;
}

export function renderApp() {
  shell.renderApp();
}

export async function afterAuthSuccess({ signedUp = false } = {}) {
  const snapshot = snapshotLocalData();
  state.app.account = { ...state.app.account, hasSignedInBefore: true, user: _userSummary() };
  saveAppState();
  replaceWithBlankAccountData();
  const client = getSupabase();
  const user = AuthService.currentUser();
  if (client && user) await pullAccountData(client, user.id);
  if (hasLocalDataWorthImporting(snapshot) && (await offerLocalDataImport(snapshot)) && client && user) {
    await importLocalDataToAccount(client, user.id, snapshot);
  }
  hideAuthGate();
  renderApp();
  CloudService.flushAll();
  if (signedUp || brandNeedsOnboarding(state.data.brand, { atStartUp: false })) showOnboarding();
}

function _userSummary() {
  const user = AuthService.currentUser();
  return user ? { id: user.id, email: user.email } : null;
}

export function signInClicked() {
  showAuthGate();
}

export async function signOutClicked() {
  if (!(await shell.simpleConfirm(SIGN_OUT_QUESTION, { title: 'Sign out', confirmLabel: 'Sign out', danger: true }))) return;
  if (!(await shell.saveEditedDocument())) return;
  await AuthService.signOut();
  wipeAccountData();
  shell.reloadEditor();
}

// Losing the session while the editor runs (signed out elsewhere, or the
// refresh refused) brings the gate back.
function _showGateWhenSignedOut(session) {
  if (!session && !authGateShown()) showAuthGate();
}

// Run once the sheet is loaded; draws the editor in every case.
export async function startAccount() {
  if (!isCloudConfigured()) {
    console.warn('[boot] Cloud sync is not configured — running in local-only mode');
    renderApp();
    return;
  }
  let session = null;
  try {
    session = await AuthService.restoreSession();
  } catch (err) {
    console.warn('restoreSession error', err);
  }
  renderApp();
  AuthService.onAuthChange(_showGateWhenSignedOut);
  if (!session) {
    showAuthGate();
    return;
  }
  await pullAtStartUp();
  renderApp();
  CloudService.flushAll();
  if (brandNeedsOnboarding(state.data.brand, { atStartUp: true })) showOnboarding();
}
