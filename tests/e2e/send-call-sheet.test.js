// Sending the call sheet from the running app with no cloud account: files
// added through the picker, the e-mail view's collated
// recipients, and the message handed by the host to the desktop's mail
// composer — here a recording program registered as the default mail
// handler in the test's own XDG folders, which xdg-email runs.
import assert from 'node:assert/strict';
import { chmodSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { By } from 'selenium-webdriver';
import { appTest } from './support/harness.js';
import { callSheetRecord } from './call-sheet-documents.js';
import { answerPanels, expectToast, pickMenu, waitFor } from './editor-actions.js';
import { pageTexts } from './pdf-file.js';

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
