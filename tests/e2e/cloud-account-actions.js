// Using an account in the running app against a local backend: the app's
// configuration pointed at it, and the gate's sign-up and sign-in.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { answerConfirm } from './editor-actions.js';

export function pointAtBackend(sandbox, backend) {
  const folder = join(sandbox.env.XDG_CONFIG_HOME, 'tessaryn');
  mkdirSync(folder, { recursive: true });
  writeFileSync(join(folder, 'config.json'), JSON.stringify({ supabaseUrl: backend.url, supabaseAnonKey: backend.anonKey }));
}

const click = (app, selector) => app.run((s) => document.querySelector(s).click(), selector);

export async function signInThroughGate(app, email, password, { signUp = false } = {}) {
  if (signUp) await click(app, '#authCard [data-mode="signup"]');
  for (const [id, text] of [['authEmail', email], ['authPassword', password]]) await app.typeInto(id, text);
  await click(app, '#authCard .auth-submit');
  await app.waitUntil(() => !document.getElementById('authGate').classList.contains('show'), 'the gate to close');
}

// The wizard that follows a sign-up, skipped with its confirmation.
export async function skipOnboarding(app) {
  await app.waitUntil(() => document.getElementById('onboarding').classList.contains('show'), 'the onboarding wizard');
  await click(app, '[data-onb-action="skip"]');
  await answerConfirm(app, true);
  await app.waitUntil(() => !document.getElementById('onboarding').classList.contains('show'), 'the wizard to close');
}
