// The file name the PDF save panel suggests, also the e-mail attachment's name.
import { state } from '../model/state.js';
import { fileState, UNTITLED } from '../model/file-state.js';

const FALLBACK_NAME = 'Call_Sheet';
const NAMES_A_CALL_SHEET = /call.?sheet/i;

export function defaultPdfFileName(record = state.data, documentName = fileState.documentName) {
  const slug = _slug(_baseText(record, documentName)) || FALLBACK_NAME;
  return `${NAMES_A_CALL_SHEET.test(slug) ? slug : `${slug}_${FALLBACK_NAME}`}.pdf`;
}

function _baseText(record, documentName) {
  try {
    if (documentName && documentName !== UNTITLED) return documentName;
    const job = record.job?.product || record.job?.title;
    if (job) return job;
    return record.name && record.name !== UNTITLED ? record.name : '';
  } catch {
    return '';
  }
}

// Letters outside ASCII count as separators, so the name survives any file system.
function _slug(text) {
  return String(text)
    .replace(/[^A-Za-z0-9_\s-]+/g, ' ')
    .trim()
    .split(/\s+/)
    .filter(Boolean)
    .join('_');
}
