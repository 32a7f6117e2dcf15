import { test } from 'node:test';
import assert from 'node:assert/strict';
import { MESSAGE_LIMIT_BYTES, tooLargeWarning } from '../../../editor/distribution/message-size.js';

test('a message is refused in plain words only once its texts and attachments pass 40 MB', () => {
  const half = 'x'.repeat(MESSAGE_LIMIT_BYTES / 2 - 2);
  const message = (extra) => ({ subject: 'ab', body: 'cd', attachments: [{ dataUrl: half }, { dataUrl: half + extra }] });
  assert.equal(tooLargeWarning(message('')), null);
  assert.equal(
    tooLargeWarning(message('y')),
    'This email is 40.0 MB with its attachments — more than the 40 MB an email can carry. Untick some attachments and send them another way.',
  );
  assert.equal(tooLargeWarning({ attachments: [{ fileName: 'no content' }] }), null);
});
