// The e-mail view: the draft proposed by the sheet, edited by the producer,
// sent with the call sheet PDF first and the ticked attachments after it.
import { state } from '../model/state.js';
import { AttachmentService, fileIconText } from './attachment-service.js';
import { buildEmailBody, buildEmailDraft, parseRecipient } from './email-draft.js';
import { EmailService } from './email-service.js';
import { tooLargeWarning } from './message-size.js';
import { h, switchInput } from './dom.js';

const RECIPIENT_KINDS = [
  { kind: 'to', label: 'To', placeholder: 'Add recipient and press Enter' },
  { kind: 'cc', label: 'CC', placeholder: 'Add CC and press Enter' },
  { kind: 'bcc', label: 'BCC', placeholder: 'Add BCC and press Enter' },
];

const PDF_FAILED =
  'Couldn\'t generate the call sheet PDF — try again, or untick "Call sheet PDF" to send notes-only.';

// { body, services: { toast, confirm, showView, renderPdfBytes, pdfDataUrl, pdfFileName } }
let ui = null;
let emailDraft = null;

export function mountEmailView({ body, cancelButton, sendButton, openButton, services }) {
  ui = { body, services };
  cancelButton.addEventListener('click', () => services.showView('callsheet'));
  sendButton.addEventListener('click', () => sendCallsheet());
  openButton.addEventListener('click', () => openSendCallsheet());
}

export function buildDraft() {
  const ccCompanyProducers = state.app.settings?.defaultCcProducers !== false;
  return buildEmailDraft(state.data, EmailService._defaultFrom(), { ccCompanyProducers });
}

export function openSendCallsheet() {
  emailDraft = buildDraft();
  ui.services.showView('email');
}

export function renderEmailPage() {
  emailDraft ??= buildDraft();
  ui.body.replaceChildren(
    h(
      'p',
      { class: 'view-help' },
      'Recipients are auto-collated from this call sheet. ',
      h('strong', { text: 'Producers + Executive Producers go to CC' }),
      ' (so reply-alls reach them). ',
      h('strong', { text: 'Crew, cast, client and agency emails go to BCC' }),
      ' to keep addresses private.',
    ),
    field('From', textInput('emailFrom', emailDraft.from, (v) => (emailDraft.from = v))),
    ...RECIPIENT_KINDS.map(recipientField),
    field('Subject', textInput('emailSubject', emailDraft.subject, (v) => (emailDraft.subject = v))),
    field(
      'Body',
      h('textarea', { id: 'emailBodyText', class: 'email-body', rows: 14, value: emailDraft.body, oninput: (e) => (emailDraft.body = e.target.value) }),
      h('button', {
        type: 'button',
        class: 'btn btn-secondary email-regenerate',
        title: 'Rebuild from the call sheet (overwrites your edits)',
        text: '↺ Regenerate from call sheet',
        onclick: () => regenerateDraftBody(),
      }),
    ),
    field('Attachments', attachmentRows()),
  );
}

function field(label, ...controls) {
  return h('div', { class: 'field email-field' }, h('span', { class: 'field-label', text: label }), ...controls);
}

function textInput(id, value, write) {
  return h('input', { id, type: 'text', value, oninput: (e) => write(e.target.value) });
}

function chipText({ name, email }) {
  return name ? `${name} <${email}>` : email;
}

function recipientField({ kind, label, placeholder }) {
  const list = emailDraft[kind];
  const chips = list.map((recipient, idx) =>
    h(
      'span',
      { class: 'email-chip' },
      h('span', { class: 'email-chip-text', text: chipText(recipient) }),
      h('button', { type: 'button', class: 'email-chip-remove', title: 'Remove', 'aria-label': 'Remove', text: '×', onclick: () => removeRecipient(kind, idx) }),
    ),
  );
  const count = list.length
    ? h('div', { class: 'email-recipient-count', text: `${list.length}${list.length === 1 ? ' recipient' : ' recipients'} — scroll inside, or drag the bottom edge to expand` })
    : null;
  const input = h('input', { type: 'text', class: 'email-chip-input', id: `email-add-${kind}`, placeholder, onkeydown: (e) => addRecipientOnEnter(e, kind) });
  return field(label, h('div', { class: 'email-chips', 'data-kind': kind }, ...chips, input), count);
}

function attachmentRows() {
  const sheetAttachments = state.data.attachments ?? [];
  const pdfRow = h(
    'div',
    { class: 'email-attachment' },
    h('div', { class: 'attachment-icon', text: 'PDF' }),
    h('div', { class: 'email-attachment-text' }, h('strong', { text: 'Call sheet PDF' }), h('div', { class: 'attachment-size', text: 'Generated automatically on send' })),
    switchInput({ checked: emailDraft.includePdf, label: 'Call sheet PDF', onchange: (on) => (emailDraft.includePdf = on) }),
  );
  if (!sheetAttachments.length) {
    return h(
      'div',
      { class: 'email-attachments' },
      pdfRow,
      h('p', { class: 'email-no-attachments' }, 'No attachments on this call sheet — add files in the ', h('strong', { text: 'Attachments' }), ' tab.'),
    );
  }
  return h(
    'div',
    { class: 'email-attachments' },
    pdfRow,
    sheetAttachments.map((entry) =>
      h(
        'div',
        { class: 'email-attachment', 'data-attachment-id': entry.id },
        h('div', { class: 'attachment-icon', text: fileIconText(entry.fileName) }),
        h(
          'div',
          { class: 'email-attachment-text' },
          h('strong', { text: entry.fileName }),
          h('div', { class: 'attachment-size', text: `${entry.type || 'Other'} · ${AttachmentService.formatSize(entry.sizeBytes)}` }),
        ),
        switchInput({ checked: emailDraft.attachmentIds.includes(entry.id), label: entry.fileName, onchange: (on) => toggleAttachment(entry.id, on) }),
      ),
    ),
  );
}

export function addRecipientOnEnter(event, kind) {
  if (event.key !== 'Enter') return;
  event.preventDefault();
  const recipient = parseRecipient(event.target.value);
  if (!recipient) return;
  emailDraft[kind].push(recipient);
  event.target.value = '';
  renderEmailPage();
  ui.body.querySelector(`#email-add-${kind}`)?.focus();
}

export function removeRecipient(kind, idx) {
  emailDraft[kind].splice(idx, 1);
  renderEmailPage();
}

export function toggleAttachment(id, on) {
  const ids = emailDraft.attachmentIds.filter((known) => known !== id);
  emailDraft.attachmentIds = on ? [...ids, id] : ids;
}

export async function regenerateDraftBody() {
  if (!(await ui.services.confirm('Replace your edits with a fresh template from the call sheet?'))) return;
  emailDraft.body = buildEmailBody(state.data);
  renderEmailPage();
}

function tickedAttachments() {
  return (state.data.attachments ?? [])
    .filter((entry) => emailDraft.attachmentIds.includes(entry.id))
    .map(({ fileName, mime, dataUrl }) => ({ fileName, mime: mime ?? '', dataUrl }));
}

async function callSheetPdf() {
  const { toast, renderPdfBytes, pdfDataUrl, pdfFileName } = ui.services;
  toast('Generating call sheet PDF…');
  try {
    const dataUrl = pdfDataUrl(await renderPdfBytes());
    return dataUrl ? { fileName: pdfFileName(), mime: 'application/pdf', dataUrl } : null;
  } catch (err) {
    console.error("Couldn't render call sheet PDF for email", err);
    return null;
  }
}

function sentText(result) {
  if (result.openedInMailProgram) return 'Opened in your mail program — press Send there';
  return result.scaffolded ? 'Email not sent — check internet + sign-in status' : 'Sent ✓';
}

export async function sendCallsheet() {
  const { toast, showView } = ui.services;
  const draft = emailDraft;
  if (!draft.to.length && !draft.cc.length && !draft.bcc.length) return toast('Add at least one recipient before sending');
  const attachments = tickedAttachments();
  // Known too large before the PDF is rendered: say so at once.
  const early = tooLargeWarning({ ...draft, attachments });
  if (early) return toast(early);
  if (draft.includePdf !== false) {
    const pdf = await callSheetPdf();
    if (!pdf) return toast(PDF_FAILED);
    attachments.unshift(pdf);
    const late = tooLargeWarning({ ...draft, attachments });
    if (late) return toast(late);
  }
  toast('Sending…');
  const { from, to, cc, bcc, subject, body } = draft;
  const result = await EmailService.send({ from, to, cc, bcc, subject, body, attachments });
  if (result?.ok === false) return toast(`Send failed: ${result.message || 'unknown'}`);
  toast(sentText(result ?? {}));
  showView('callsheet');
}
