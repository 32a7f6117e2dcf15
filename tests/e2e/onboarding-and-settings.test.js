// Onboarding after a sign-up in the real app against the local backend: the
// wizard's brand reaches the account with its logo and prints on the sheet;
// then the Settings view keeps the sender identity and the Auto-CC switch,
// which decides whether the company's producers are copied on the e-mail.
import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { By } from 'selenium-webdriver';
import { createClient } from '@supabase/supabase-js';
import { appTest } from './support/harness.js';
import { pngImage } from './support/png-image.js';
import { answerConfirm, expectToast, pickMenu } from './editor-actions.js';
import { pointAtBackend } from './cloud-account-actions.js';
import { startLocalBackend } from '../../cloud/local/server.mjs';

let backend;
before(async () => {
  backend = await startLocalBackend();
});
after(() => backend?.stop());

function launchAgainstBackend(sandbox) {
  pointAtBackend(sandbox, backend);
  return sandbox.launch();
}

const click = (app, selector) => app.run((s) => document.querySelector(s).click(), selector);
const onboardingStep = (app) =>
  app.run(() => (document.getElementById('onboarding').classList.contains('show') ? document.getElementById('onbCard').dataset.step : null));

async function typeDraft(app, fields) {
  for (const [field, text] of Object.entries(fields)) {
    const id = `onb-${field}`;
    await app.run((f, elementId) => (document.querySelector(`#onbCard [data-draft="${f}"]`).id = elementId), field, id);
    await app.typeInto(id, text);
  }
}

async function signUp(app, email, password) {
  await click(app, '#authCard [data-mode="signup"]');
  for (const [id, text] of [['authEmail', email], ['authPassword', password]]) await app.typeInto(id, text);
  await click(app, '#authCard .auth-submit');
  await app.waitUntil(() => document.getElementById('onboarding').classList.contains('show'), 'the onboarding wizard');
}

appTest('onboarding after sign-up stores the brand and logo in the account and prints the logo on the sheet', async (sandbox) => {
  const dir = mkdtempSync(join(tmpdir(), 'onboarding-'));
  try {
    const logoPath = join(dir, 'Mark.PNG');
    writeFileSync(logoPath, pngImage(40, 20, { rgb: [250, 0, 250] }));
    const app = await launchAgainstBackend(sandbox);
    await signUp(app, 'gil@example.com', 'harbour lights');
    assert.equal(await onboardingStep(app), '1');
    assert.equal(await app.run(() => document.querySelector('#onbCard [data-draft="email"]').value), 'gil@example.com');
    await typeDraft(app, { companyName: 'Harbour Films', userName: 'Gil Moss', role: 'Line Producer' });
    await click(app, '[data-onb-action="next"]');
    assert.equal(await onboardingStep(app), '2');
    await app.driver.findElement(By.id('onbLogoFile')).sendKeys(logoPath);
    await app.waitUntil(() => document.querySelector('#onbCard .onb-logo-preview img')?.src.startsWith('data:image/png'), 'the logo preview');
    await typeDraft(app, { defaultSenderName: 'Harbour Films', website: 'harbour.test' });
    await click(app, '[data-onb-action="back"]');
    assert.equal(await app.run(() => document.querySelector('#onbCard [data-draft="companyName"]').value), 'Harbour Films', 'steps keep the draft');
    await click(app, '[data-onb-action="next"]');
    await click(app, '[data-onb-action="next"]');
    assert.match(await app.run(() => document.querySelector('.onb-summary').innerText), /Harbour Films\s+Gil Moss · Line Producer\s+gil@example.com/);
    await expectToast(app, () => click(app, '[data-onb-action="finish"]'), /^Brand profile saved\.$/);
    assert.equal(await onboardingStep(app), null);
    await app.waitUntil(() => document.querySelector('#paginated-preview .pdf-logo-img'), 'the logo on the sheet');

    const gil = createClient(backend.url, backend.anonKey, { auth: { persistSession: false } });
    await gil.auth.signInWithPassword({ email: 'gil@example.com', password: 'harbour lights' });
    const { data: brand } = await gil.from('brand_profiles').select('company_name, website, logo_url, blob').single();
    assert.equal(brand.company_name, 'Harbour Films');
    assert.equal(brand.website, 'harbour.test');
    assert.deepEqual(brand.blob.contacts[0], { role: 'Line Producer', name: 'Gil Moss', phone: '', email: 'gil@example.com' });
    assert.match(brand.logo_url, /\/brand-logos\/[0-9a-f-]+\/logo\.png$/);
    const logo = await fetch(brand.logo_url);
    assert.equal(logo.status, 200);
    assert.equal(Buffer.from(await logo.arrayBuffer()).subarray(1, 4).toString(), 'PNG');
    const { data: profile } = await gil.from('profiles').select('display_name, role').single();
    assert.deepEqual(profile, { display_name: 'Gil Moss', role: 'Line Producer' });

    await pickMenu(app, 'view_settings');
    await app.waitUntil(() => document.getElementById('accountSection').innerText.includes('Gil Moss'), 'the account card');
    assert.match(await app.run(() => document.getElementById('accountSection').innerText), /Gil Moss\s+gil@example.com\s+Line Producer\s+Sign out/);
    await app.typeInto('settingsReplyTo', 'office@harbour.test');
    await app.typeInto('settingsFromName', 'Gil at Harbour');
    await click(app, '#settingsAutoCc');

    const chips = (kind) => app.run((k) => [...document.querySelectorAll(`.email-chips[data-kind="${k}"] .email-chip-text`)].map((c) => c.textContent), kind);
    await pickMenu(app, 'send_email');
    await app.waitUntil(() => document.querySelector('.email-chips[data-kind="bcc"]'), 'the e-mail view');
    assert.deepEqual(await chips('cc'), []);
    assert.ok((await chips('bcc')).some((chip) => chip.includes('gil@example.com')), 'without Auto-CC the producer is a BCC');
    await app.quit();

    const stored = JSON.parse(sandbox.readStore().get('marlowen_app_v1'));
    assert.deepEqual(stored.settings, {
      senderIdentity: { fromName: 'Gil at Harbour', fromEmail: '', replyTo: 'office@harbour.test' },
      defaultCcProducers: false,
    });
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

appTest('skipping onboarding asks first and still writes the draft', async (sandbox) => {
  const app = await launchAgainstBackend(sandbox);
  await signUp(app, 'hal@example.com', 'harbour lights');
  await typeDraft(app, { companyName: 'Quay Pictures' });
  await click(app, '[data-onb-action="skip"]');
  await answerConfirm(app, false);
  assert.equal(await onboardingStep(app), '1', 'declining the question keeps the wizard open');
  await click(app, '[data-onb-action="skip"]');
  await expectToast(app, () => answerConfirm(app, true), /^You can finish setup any time in Brand Profile\.$/);
  assert.equal(await onboardingStep(app), null);
  assert.equal(await app.fieldValue('brandName'), 'Quay Pictures');
  await app.quit();

  const relaunched = await sandbox.launch();
  assert.equal(await onboardingStep(relaunched), null, 'a brand with a company name is not onboarded again');
  await relaunched.quit();
});
