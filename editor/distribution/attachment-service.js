// The naming rule of a sheet's attachments and the small utilities the
// Attachments view and the e-mail view share. A file is named label first,
// then job, so a recipient can tell which shoot it belongs to.
import { ID_PREFIX, newId } from '../model/ids.js';
import { state } from '../model/state.js';

export const ATTACHMENT_TYPES = Object.freeze([
  'Catering Menu',
  'Shot List',
  'Storyboards',
  'Parking Map',
  'Risk Assessment',
  'Wardrobe References',
  'Location Photos',
  'Script Sides',
  'Production Schedule',
  'Client Notes',
  'Treatment',
  'Permit',
  'Insurance',
  'Other',
]);

export const OTHER_TYPE = 'Other';

const KB = 1024;
const MB = KB * KB;

function isBlank(text) {
  return !String(text ?? '').trim();
}

function slug(s) {
  return String(s ?? '')
    .replace(/\u00a0/g, ' ')
    .replace(/[^A-Za-z0-9_\s.-]+/g, ' ')
    .trim()
    .split(/\s+/)
    .filter(Boolean)
    .join('_');
}

function suggestName({ jobName, type, customType, customName, extension }) {
  let label = '';
  if (!isBlank(customName)) label = slug(customName);
  else if (type === OTHER_TYPE && !isBlank(customType)) label = slug(customType);
  else if (type && type !== OTHER_TYPE) label = slug(type);
  const job = jobName ? slug(jobName) : '';
  const base = [label, job].filter(Boolean).join('_') || 'Attachment';
  const ext = String(extension ?? '').replace(/^\./, '');
  return ext ? `${base}.${ext}` : base;
}

function extOf(fileName) {
  const match = /\.([A-Za-z0-9]+)$/.exec(String(fileName ?? ''));
  return match ? match[1].toLowerCase() : '';
}

function formatSize(bytes) {
  if (bytes === null || bytes === undefined || bytes === '' || Number.isNaN(Number(bytes))) return '';
  const n = Number(bytes);
  if (n < KB) return `${n} B`;
  if (n < MB) return `${(n / KB).toFixed(1)} KB`;
  return `${(n / MB).toFixed(1)} MB`;
}

function readFileAsDataUrl(file) {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error);
    reader.readAsDataURL(file);
  });
}

// The job a file is named after: the product, else the title; may be empty.
function jobNameOf(record) {
  return record?.job?.product || record?.job?.title || '';
}

function buildEntry(file, dataUrl, record = state.data) {
  const extension = extOf(file.name);
  const displayName = String(file.name).replace(/\.[A-Za-z0-9]+$/, '').trim();
  return {
    id: newId(ID_PREFIX.attachment),
    fileName: suggestName({ jobName: jobNameOf(record), type: OTHER_TYPE, customType: '', customName: displayName, extension }),
    originalFileName: file.name,
    displayName,
    type: OTHER_TYPE,
    customType: '',
    description: '',
    sizeBytes: file.size,
    mime: file.type || '',
    dataUrl,
    createdAt: new Date().toISOString(),
  };
}

function renameWith(entry, patch, record = state.data) {
  const next = { ...entry, ...patch };
  next.fileName = suggestName({
    jobName: jobNameOf(record),
    type: next.type,
    customType: next.customType,
    customName: next.displayName,
    extension: extOf(entry.fileName) || extOf(entry.originalFileName),
  });
  return next;
}

export const AttachmentService = Object.freeze({
  slug,
  suggestName,
  extOf,
  readFileAsDataUrl,
  formatSize,
  buildEntry,
  renameWith,
});

// The icon text of a file: its extension, upper-cased and cut to 4 characters.
export function fileIconText(fileName) {
  return extOf(fileName).toUpperCase().slice(0, 4) || 'FILE';
}
