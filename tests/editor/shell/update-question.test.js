import { test } from 'node:test';
import assert from 'node:assert/strict';
import { updateQuestion } from '../../../editor/shell/update-check.js';

test('the update question is the version line, the notes and the question, each after an empty line', () => {
  assert.equal(
    updateQuestion({ version: '0.5.0', currentVersion: '0.4.2', body: 'Faster export' }),
    'Update available: 0.5.0\n\nFaster export\n\nInstall now? The app will restart.',
  );
  assert.equal(
    updateQuestion({ version: null, currentVersion: '0.4.2', body: null }),
    'Update available: 0.4.2\n\n\n\nInstall now? The app will restart.',
  );
  assert.equal(updateQuestion({}), 'Update available: (new version)\n\n\n\nInstall now? The app will restart.');
});
