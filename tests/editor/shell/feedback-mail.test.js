import { test } from 'node:test';
import assert from 'node:assert/strict';
import { feedbackDocumentLabel, feedbackMailto } from '../../../editor/shell/rules/feedback-mail.js';

function parts(url) {
  const [address, query] = url.split('?');
  const params = new URLSearchParams(query.replaceAll('+', '%2B'));
  return { address, subject: params.get('subject'), body: params.get('body') };
}

test('the feedback mail names the document, the version and the system, and ends with a line break', () => {
  const mail = parts(
    feedbackMailto({ recipient: 'support@tessaryn.app', documentLabel: 'Shoot & Co.', appVersion: '0.4.2', system: 'Debian GNU/Linux 12 (bookworm)' }),
  );
  assert.deepEqual(mail, {
    address: 'mailto:support@tessaryn.app',
    subject: 'Tessaryn feedback — Shoot & Co.',
    body: [
      'Hi Tessaryn team,',
      '',
      '[Describe what you were trying to do, what happened, and what you expected.]',
      '',
      '---',
      'App version: 0.4.2',
      'System: Debian GNU/Linux 12 (bookworm)',
      'Current document: Shoot & Co.',
      '',
    ].join('\n'),
  });
  const signedIn = parts(feedbackMailto({ recipient: 'a@b.c', documentLabel: 'X', appVersion: '1', system: 's', signedInEmail: 'pat@studio.test' }));
  assert.match(signedIn.body, /\nSystem: s\nSigned in as: pat@studio\.test\nCurrent document: X\n$/);
});

test('the feedback label keeps "Untitled" from the file state before the sheet name', () => {
  for (const [documentName, name, expected] of [
    ['Untitled', 'Day 1', 'Untitled'],
    ['Shoot', 'Day 1', 'Shoot'],
    ['', 'Day 1', 'Day 1'],
    ['', '', 'Untitled'],
  ]) {
    assert.equal(feedbackDocumentLabel(documentName, name), expected, `${documentName} / ${name}`);
  }
});
