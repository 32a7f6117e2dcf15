// The Attachments view: the files that ride along with this call sheet, taken
// from the picker or from a drop anywhere in the view, each named by the
// naming rule and stored inside the sheet record.
import { state } from '../model/state.js';
import { ATTACHMENT_TYPES, AttachmentService, OTHER_TYPE, fileIconText } from './attachment-service.js';
import { h } from './dom.js';

// { view, body, count, picker, commit(kind), toast } — commit is the shell's
// one commit path for the attachment edits: 'rows', 'type' or 'field'.
let ui = null;

export function mountAttachmentsView({ view, body, count, picker, addButton, commit, toast }) {
  ui = { view, body, count, picker, commit, toast };
  addButton.addEventListener('click', () => picker.click());
  picker.addEventListener('change', addAttachments);
}

// Files dropped from the file manager anywhere in the view.
export const attachmentsDropReceiver = Object.freeze({
  accepts: () => isAttachmentsViewActive(),
  take: (files) => ingestAttachmentFiles(files),
  dragOver: (over) => ui.view.classList.toggle('drag-over', over && isAttachmentsViewActive()),
});

function attachments() {
  if (!Array.isArray(state.data.attachments)) state.data.attachments = [];
  return state.data.attachments;
}

export function isAttachmentsViewActive() {
  return Boolean(ui) && !ui.view.hidden;
}

export function refreshAttachmentsCount() {
  const n = attachments().length;
  const text = n ? `· ${n}` : '';
  if (ui.count.textContent !== text) ui.count.textContent = text;
}

export async function ingestAttachmentFiles(files) {
  for (const file of files) {
    try {
      const dataUrl = await AttachmentService.readFileAsDataUrl(file);
      attachments().push(AttachmentService.buildEntry(file, dataUrl));
    } catch (err) {
      ui.toast(`Couldn't add ${file?.name ?? 'the file'}: ${err?.message ?? err}`);
    }
  }
  ui.commit('rows');
}

export async function addAttachments(event) {
  const picker = event.target;
  await ingestAttachmentFiles([...(picker.files ?? [])]);
  picker.value = '';
}

export function removeAttachment(id) {
  const list = attachments();
  const index = list.findIndex((entry) => entry.id === id);
  if (index < 0) return;
  list.splice(index, 1);
  ui.commit('rows');
}

// Only that row's file name and icon change, so the field keeps its focus.
export function updateAttachmentField(id, field, value) {
  const list = attachments();
  const index = list.findIndex((entry) => entry.id === id);
  if (index < 0) return;
  list[index] = field === 'fileName' ? { ...list[index], fileName: value } : AttachmentService.renameWith(list[index], { [field]: value });
  ui.commit('field');
  const row = ui.body.querySelector(`[data-attachment-id="${CSS.escape(id)}"]`);
  if (!row) return;
  row.querySelector('.attachment-file-name').textContent = list[index].fileName;
  row.querySelector('.attachment-icon').textContent = fileIconText(list[index].fileName);
}

export function changeAttachmentType(id, value) {
  const list = attachments();
  const index = list.findIndex((entry) => entry.id === id);
  if (index < 0) return;
  const patch = value === OTHER_TYPE ? { type: value } : { type: value, customType: '', displayName: '' };
  list[index] = AttachmentService.renameWith(list[index], patch);
  ui.commit('type');
}

export function renderAttachments() {
  refreshAttachmentsCount();
  const list = attachments();
  ui.body.replaceChildren(list.length ? h('div', { class: 'attachment-list' }, list.map(attachmentRow)) : emptyState());
}

function emptyState() {
  return h(
    'div',
    { class: 'attachments-empty' },
    h('div', { class: 'attachments-empty-icon', 'aria-hidden': 'true', text: '↓' }),
    h('div', { class: 'attachments-empty-title', text: 'No attachments yet' }),
    h(
      'p',
      { class: 'attachments-empty-help' },
      'Drag files anywhere on this page, or click ',
      h('strong', { text: '+ Add attachment' }),
      '. Files are auto-named ',
      h('code', { text: '[type or your label]_[job name].ext' }),
      '.',
    ),
  );
}

function attachmentRow(entry) {
  const typeMenu = h(
    'select',
    { class: 'attachment-type', title: 'What kind of document is this?', onchange: (e) => changeAttachmentType(entry.id, e.target.value) },
    ATTACHMENT_TYPES.map((type) => h('option', { value: type, text: type, selected: type === (entry.type || OTHER_TYPE) })),
  );
  const textField = (field, placeholder, title) =>
    h('input', {
      type: 'text',
      class: `attachment-${field}`,
      value: entry[field] ?? '',
      placeholder,
      title,
      oninput: (e) => updateAttachmentField(entry.id, field, e.target.value),
    });
  return h(
    'div',
    { class: 'attachment-row', 'data-attachment-id': entry.id },
    h('div', { class: 'attachment-icon', text: fileIconText(entry.fileName) }),
    h(
      'div',
      { class: 'attachment-main' },
      h(
        'div',
        { class: 'attachment-fields' },
        typeMenu,
        (entry.type || OTHER_TYPE) === OTHER_TYPE &&
          textField('customType', 'What is it? (e.g. permit)', 'Free-form label — flows into the filename when type is Other.'),
        textField('displayName', 'Or rename it (e.g. storyboards day 1 v5)', 'Overrides the type label. The job name is still appended.'),
      ),
      h(
        'div',
        { class: 'attachment-meta' },
        h('strong', { class: 'attachment-file-name', text: entry.fileName }),
        h('span', { class: 'attachment-size', text: AttachmentService.formatSize(entry.sizeBytes) }),
      ),
    ),
    h('button', { type: 'button', class: 'attachment-remove', title: 'Remove', 'aria-label': 'Remove', text: '×', onclick: () => removeAttachment(entry.id) }),
  );
}
