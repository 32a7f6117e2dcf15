// Sending the call sheet from the running app. With no cloud account: files
// added through the picker, the e-mail view's collated recipients, and the
// message handed by the host to the desktop's mail composer — here a
// recording program registered as the default mail handler in the test's own
// XDG folders, which xdg-email runs. Signed in: the account's send function
// on the local backend, whose mail service records what it is given.
import assert from 'node:assert/strict';
import { chmodSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { By } from 'selenium-webdriver';
import pg from 'pg';
import { appTest } from './support/harness.js';
import { callSheetRecord } from './call-sheet-documents.js';
import { answerConfirm, answerPanels, clearField, expectToast, pickMenu, waitFor } from './editor-actions.js';
import { pointAtBackend, signInThroughGate, skipOnboarding } from './cloud-account-actions.js';
import { pageTexts } from './pdf-file.js';
import { startLocalBackend } from '../../cloud/local/server.mjs';
import { LOCAL_SENDER, localFunctions } from '../../cloud/local/function-routes.mjs';

// Rendering the PDF is a print of the web view.
const SEND_TIMEOUT_MS = 120_000;

// The recording program writes the address it is given once, whole.
function registerRecordingMailHandler(sandbox) {
  const recorder = join(sandbox.root, 'record-mail');
  const recorded = join(sandbox.root, 'mailto.txt');
  writeFileSync(recorder, `#!/bin/sh\nprintf '%s' "$1" > "${recorded}.part" && mv "${recorded}.part" "${recorded}"\n`);
  chmodSync(recorder, 0o755);
  const applications = join(sandbox.env.XDG_DATA_HOME, 'applications');
  mkdirSync(applications, { recursive: true });
  writeFileSync(
    join(applications, 'record-mail.desktop'),
    `[Desktop Entry]\nType=Application\nName=Record mail\nExec=${recorder} %u\nMimeType=x-scheme-handler/mailto;\n`,
  );
  writeFileSync(join(sandbox.env.XDG_CONFIG_HOME, 'mimeapps.list'), '[Default Applications]\nx-scheme-handler/mailto=record-mail.desktop\n');
  // xdg-email takes the default handler only outside a known desktop session.
  for (const name of ['XDG_CURRENT_DESKTOP', 'DESKTOP_SESSION', 'KDE_FULL_SESSION', 'GNOME_DESKTOP_SESSION_ID', 'MAILER', 'BROWSER']) {
    delete sandbox.env[name];
  }
  return recorded;
}

function writeSheet(path) {
  const record = callSheetRecord({ title: 'Pier Four' });
  record.job.product = 'Summer Launch';
  record.days[0].date = 'Mon 3 Mar';
  record.brand.contacts = [{ role: 'Executive Producer', name: 'Eve', phone: '', email: 'eve@studio.test' }];
  record.crew = [
    { role: 'Producer', name: 'Pat', agt: '', mobile: '0400 000 001', email: 'pat@studio.test', days: {} },
    { role: 'Gaffer', name: 'Gus', agt: '', mobile: '', email: 'gus@crew.test', days: {} },
  ];
  record.cast = [{ name: 'Cara', email: 'PAT@studio.test', days: {} }];
  record.client.contacts = [{ role: 'Brand', name: 'Cli', phone: '', email: 'cli@client.test' }];
  writeFileSync(path, JSON.stringify(record, null, 2));
}

function attachmentNames(app) {
  return app.run(() => [...document.querySelectorAll('#attachmentsBody .attachment-file-name')].map((el) => el.textContent));
}

function chips(app, kind) {
  return app.run((k) => [...document.querySelectorAll(`.email-chips[data-kind="${k}"] .email-chip-text`)].map((el) => el.textContent), kind);
}

appTest('a sheet with attachments is handed to the mail program with the PDF first and the files after it', async (sandbox) => {
  const recorded = registerRecordingMailHandler(sandbox);
  const sheetPath = join(sandbox.root, 'Pier.tessaryn');
  writeSheet(sheetPath);
  const shotList = join(sandbox.root, 'Shot list v2.pdf');
  const parking = join(sandbox.root, 'parking.png');
  const storyboards = join(sandbox.root, 'Storyboards day 1 v5.pdf');
  writeFileSync(storyboards, 'boards');
  writeFileSync(shotList, Buffer.from('%PDF-1.4 shot list\n'));
  writeFileSync(parking, Buffer.from(Array.from({ length: 3000 }, (_, i) => (i * 37) % 256)));

  const app = await sandbox.launch();
  await answerPanels(app, [sheetPath]);
  await expectToast(app, () => pickMenu(app, 'open'), /^Opened Pier$/);
  await app.run(() => document.querySelector('.view-tab[data-view="attachments"]').click());

  await app.driver.findElement(By.id('attachmentPicker')).sendKeys(`${shotList}\n${parking}`);
  await app.waitUntil(() => document.querySelectorAll('#attachmentsBody .attachment-row').length === 2, 'both picked files are listed');
  assert.deepEqual(await attachmentNames(app), ['Shot_list_v2_Summer_Launch.pdf', 'parking_Summer_Launch.png']);
  assert.equal(await app.run(() => document.getElementById('attachmentsCount').textContent), '· 2');

  await app.driver.findElement(By.id('attachmentPicker')).sendKeys(storyboards);
  await app.waitUntil(() => document.querySelectorAll('#attachmentsBody .attachment-row').length === 3, 'the third file is listed');
  assert.equal((await attachmentNames(app))[2], 'Storyboards_day_1_v5_Summer_Launch.pdf');

  await app.run(() => document.getElementById('sendCallsheetButton').click());
  await app.waitUntil(() => !document.getElementById('view-email').hidden, 'the e-mail view is shown');
  assert.deepEqual(await chips(app, 'cc'), ['Eve <eve@studio.test>', 'Pat <pat@studio.test>']);
  assert.deepEqual(await chips(app, 'bcc'), ['Gus <gus@crew.test>', 'Cli <cli@client.test>']);
  // The storyboards stay on the sheet but not in this message.
  await app.run(() => document.querySelectorAll('.email-attachment .switch input')[3].click());
  await app.run(() => {
    const field = document.getElementById('email-add-to');
    field.value = 'Ann Lee <ann@x.test>';
    field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true }));
  });
  assert.deepEqual(await chips(app, 'to'), ['Ann Lee <ann@x.test>']);

  await expectToast(
    app,
    () => app.run(() => document.getElementById('emailSendButton').click()),
    /^Opened in your mail program — press Send there$/,
    SEND_TIMEOUT_MS,
  );
  await app.waitUntil(() => !document.getElementById('view-callsheet').hidden, 'the call sheet view is back');

  await waitFor(async () => existsSync(recorded), 'the mail program to be given the message');
  const address = readFileSync(recorded, 'utf8');
  assert.match(address, /^mailto:\?/);
  const fields = [...new URLSearchParams(address.slice('mailto:?'.length))];
  const values = (key) => fields.filter(([name]) => name === key).map(([, value]) => value);
  assert.deepEqual(values('to'), ['ann@x.test']);
  assert.deepEqual(values('cc'), ['eve@studio.test', 'pat@studio.test']);
  assert.deepEqual(values('bcc'), ['gus@crew.test', 'cli@client.test']);
  assert.deepEqual(values('subject'), ['Summer Launch — Mon 3 Mar — Call Sheet']);
  assert.match(values('body')[0], /^Hi all,\r\nPlease find the Summer Launch call sheet — Mon 3 Mar\./);

  const attached = values('attach');
  assert.equal(attached.length, 3, attached.join(', '));
  assert.match(attached[0], /\.pdf$/);
  assert.match(pageTexts(attached[0]).join('\n'), /Pier Four/);
  assert.deepEqual(readFileSync(attached[1]), readFileSync(shotList));
  assert.deepEqual(readFileSync(attached[2]), readFileSync(parking));
  assert.deepEqual(attached.slice(1).map((path) => path.split('/').pop()), ['Shot_list_v2_Summer_Launch.pdf', 'parking_Summer_Launch.png']);

  const log = readFileSync(sandbox.logPath, 'utf8');
  assert.match(log, /\[send_email\] scaffolded send · subject="Summer Launch — Mon 3 Mar — Call Sheet" · recipients=5 · attachments=3\n/);
});

appTest('signed in, the sheet leaves through the account\'s send function from the project\'s sender, and its refusals are shown', async (sandbox) => {
  const functions = localFunctions({ sendsPerHour: 1 });
  const backend = await startLocalBackend({ functions });
  try {
    const sheetPath = join(sandbox.root, 'Pier.tessaryn');
    writeSheet(sheetPath);
    const shotList = join(sandbox.root, 'Shot list v2.pdf');
    writeFileSync(shotList, Buffer.from('%PDF-1.4 shot list\n'));
    pointAtBackend(sandbox, backend);
    const app = await sandbox.launch();
    await signInThroughGate(app, 'pat@studio.test', 'harbour lights', { signUp: true });
    await skipOnboarding(app);

    await answerPanels(app, [sheetPath]);
    // The sign-in filled the sheet with the account's brand: opening another asks first.
    const openAnswered = async () => {
      await pickMenu(app, 'open');
      await answerConfirm(app, true);
    };
    await expectToast(app, openAnswered, /^Opened Pier$/);
    await app.run(() => document.querySelector('.view-tab[data-view="attachments"]').click());
    await app.driver.findElement(By.id('attachmentPicker')).sendKeys(shotList);
    await app.waitUntil(() => document.querySelectorAll('#attachmentsBody .attachment-row').length === 1, 'the picked file is listed');

    const openEmail = async () => {
      await app.run(() => document.getElementById('sendCallsheetButton').click());
      await app.waitUntil(() => !document.getElementById('view-email').hidden, 'the e-mail view is shown');
    };
    await openEmail();
    const quoted = (chip) => chip.replace(/^(.*) </, '"$1" <');
    const copied = [(await chips(app, 'cc')).map(quoted), (await chips(app, 'bcc')).map(quoted)];
    assert.ok(copied[0].length && copied[1].length, 'the sheet copies people in CC and BCC');
    await clearField(app, 'emailFrom');
    await app.typeInto('emailFrom', 'Pat Producer <pat@studio.test>');
    const send = () => app.run(() => document.getElementById('emailSendButton').click());
    await expectToast(app, send, /^Sent ✓$/, SEND_TIMEOUT_MS);
    await app.waitUntil(() => !document.getElementById('view-callsheet').hidden, 'the call sheet view is back');

    assert.equal(functions.sentMail.length, 1);
    const [sent] = functions.sentMail;
    assert.equal(sent.from, `"Pat Producer" <${LOCAL_SENDER}>`);
    assert.deepEqual(sent.reply_to, ['pat@studio.test']);
    assert.deepEqual([sent.cc, sent.bcc], copied);
    assert.equal(sent.subject, 'Summer Launch — Mon 3 Mar — Call Sheet');
    assert.deepEqual(sent.attachments.map((a) => [a.filename.endsWith('.pdf'), a.content_type]),
      [[true, 'application/pdf'], [true, 'application/pdf']]);
    const pdfPath = join(sandbox.root, 'sent.pdf');
    writeFileSync(pdfPath, Buffer.from(sent.attachments[0].content, 'base64'));
    assert.match(pageTexts(pdfPath).join('\n'), /Pier Four/, 'the call sheet comes first');
    assert.equal(sent.attachments[1].filename, 'Shot_list_v2_Summer_Launch.pdf');
    assert.deepEqual(Buffer.from(sent.attachments[1].content, 'base64'), readFileSync(shotList));

    await openEmail();
    await expectToast(app, send, /^Send failed: Send limit reached \(1 an hour\) — try again later$/, SEND_TIMEOUT_MS);
    assert.equal(await app.run(() => !document.getElementById('view-email').hidden), true, 'the e-mail view stays');

    // An account removed at the backend: the function refuses the session.
    const admin = new pg.Client(backend.connection);
    await admin.connect();
    await admin.query("delete from auth.users where email = 'pat@studio.test'");
    await admin.end();
    await expectToast(app, send, /^Send failed: Sign in to send call sheets$/, SEND_TIMEOUT_MS);
    assert.equal(functions.sentMail.length, 1);
    await app.quit();
  } finally {
    await backend.stop();
  }
});
