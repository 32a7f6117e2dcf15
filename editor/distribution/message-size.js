// How large a message the send paths carry. The cloud's delivery service
// takes at most 40 MB per message, counted after Base64 encoding, and common
// mail providers refuse messages of that order too; the desktop bridge takes
// far more. Checked before sending, so a producer hears it before an upload.
import { AttachmentService } from './attachment-service.js';

export const MESSAGE_LIMIT_BYTES = 40 * 1024 * 1024;

// The message's size as it travels: texts and the attachments' data URLs.
export function messageBytes({ subject = '', body = '', attachments = [] }) {
  return subject.length + body.length + attachments.reduce((sum, a) => sum + String(a.dataUrl ?? '').length, 0);
}

// The producer's warning, or null when the message fits.
export function tooLargeWarning(message) {
  const size = messageBytes(message);
  if (size <= MESSAGE_LIMIT_BYTES) return null;
  return `This email is ${AttachmentService.formatSize(size)} with its attachments — more than the 40 MB an email can carry. Untick some attachments and send them another way.`;
}
