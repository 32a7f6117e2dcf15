// The call sheet e-mail as the sheet proposes it: recipients collated from
// everyone on the sheet (producers to CC so reply-alls reach them, the rest
// to BCC to keep addresses private), the subject and the body.
import { activeDay } from '../model/rules/days.js';
import { inferCastCalltime } from '../model/rules/calltimes.js';
import { getCalltimeOn, isRequiredOn, readDayLocs } from '../model/accessors.js';
import { effBrand } from '../model/brand.js';

const NOT_PRODUCER = ['pa', 'production assistant', 'coordinator', 'runner', 'trainee'];
const PRODUCER = ['executive producer', 'senior producer', 'ep', 'producer'];
const INDENT = '\t\t';
const CALL_WIDTH = 7;

function hasWords(text, phrase) {
  const escaped = phrase.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  return new RegExp(`(^|[^a-z0-9])${escaped}($|[^a-z0-9])`).test(text);
}

// Assistants are tested first, so "Producer / PA" is not a producer.
export function isProducerRole(role) {
  const text = String(role ?? '').trim().toLowerCase();
  if (!text) return false;
  if (NOT_PRODUCER.some((phrase) => hasWords(text, phrase))) return false;
  return PRODUCER.some((phrase) => hasWords(text, phrase));
}

function candidate(person) {
  return { name: String(person?.name ?? ''), email: String(person?.email ?? ''), role: String(person?.role ?? '') };
}

function withEmail(list) {
  return (Array.isArray(list) ? list : []).map(candidate).filter((person) => person.email.trim());
}

// Every address once: CC first, so an address in both lists stays in CC.
// Without `ccCompanyProducers` the production company's producers go to BCC
// like the rest of its people; the crew's producers are always copied.
export function collateRecipients(data, { ccCompanyProducers = true } = {}) {
  const cc = [];
  const bcc = [];
  for (const [list, ccProducers] of [[data.brand?.contacts, ccCompanyProducers], [data.crew, true]]) {
    for (const person of withEmail(list)) (ccProducers && isProducerRole(person.role) ? cc : bcc).push(person);
  }
  for (const list of [data.cast, data.client?.contacts, data.agency?.contacts]) bcc.push(...withEmail(list));
  const seen = new Set();
  const firstOnly = (person) => {
    const key = person.email.trim().toLowerCase();
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  };
  return { cc: cc.filter(firstOnly), bcc: bcc.filter(firstOnly) };
}

// The subject always names the first day's date; the body the active day.
export function buildEmailSubject(data) {
  const job = data.job?.product || data.job?.title || 'the job';
  const date = data.days?.[0]?.date;
  return `${job}${date ? ` — ${date}` : ''} — Call Sheet`;
}

// "Name <address>" gives both; any other text is the address alone.
export function parseRecipient(text) {
  const trimmed = String(text ?? '').trim();
  if (!trimmed) return null;
  const match = /^(.*?)\s*<([^<>]*)>\s*$/.exec(trimmed);
  if (match) return { name: match[1].trim(), email: match[2].trim() };
  return { name: '', email: trimmed };
}

function bodyDay(data) {
  const day = activeDay(data) ?? data.days?.[0] ?? null;
  return { day, position: day ? data.days.indexOf(day) + 1 : 0, total: data.days?.length ?? 0 };
}

function callLine(time, label) {
  return `${String(time ?? '').padEnd(CALL_WIDTH, ' ')} - ${label ?? ''}`;
}

function signOffProducer(data) {
  const crew = (data.crew ?? []).find((row) => {
    const role = String(row?.role ?? '').toLowerCase();
    return role.includes('producer') && !role.includes('exec');
  });
  if (crew) return { name: crew.name ?? '', phone: crew.mobile ?? '' };
  const contacts = data.brand?.contacts ?? [];
  const brandProducer = contacts.find((c) => String(c?.role ?? '').toLowerCase().includes('producer'));
  if (brandProducer) return { name: brandProducer.name ?? '', phone: brandProducer.phone ?? '' };
  return { name: contacts[0]?.name || 'Production', phone: effBrand('phone', data) };
}

function greetingLines(data, product, { day, position, total }) {
  const greeting = effBrand('emailGreeting', data);
  if (greeting) return [greeting];
  const which = total > 1 ? ` for ${day?.label || `Day ${position}`}` : '';
  const date = day?.date ? ` — ${day.date}` : '';
  return [
    'Hi all,',
    `Please find the ${product} call sheet${which}${date}.`,
    'Thank you all for your time today, looking forward to a great shoot.',
  ];
}

function signOffLines(data) {
  const signOff = effBrand('emailSignOff', data);
  if (signOff) return [signOff];
  const producer = signOffProducer(data);
  return ['Thanks!', `${producer.name}${producer.phone ? ` · ${producer.phone}` : ''}`];
}

// Each line of a multi-line text is indented.
function indented(...texts) {
  return texts.flatMap((text) => String(text).split('\n')).map((line) => INDENT + line);
}

function locationLines(location) {
  const lines = indented('LOCATION:');
  if (location?.name) lines.push(...indented(location.name));
  if (location?.address) lines.push(...indented(location.address));
  if (location?.mapsLink) lines.push(...indented(`Google maps: ${location.mapsLink}`));
  return lines;
}

function parkingLines(location) {
  if (!location?.parkingEss && !location?.parkingNon) return [];
  const lines = indented('PARKING:');
  if (location.parkingEss) lines.push(...indented(`Essentials: ${location.parkingEss}`));
  if (location.parkingNon) lines.push(...indented(`Non-essentials: ${location.parkingNon}`));
  return [...lines, ''];
}

function listBlock(heading, lines) {
  return lines.length ? [...indented(heading), ...indented(...lines), ''] : [];
}

function castCallLines(data, day) {
  if (!day) return [];
  return (data.cast ?? [])
    .filter((row) => row?.name && isRequiredOn(row, day.id))
    .map((row) => callLine(getCalltimeOn(row, day.id) || inferCastCalltime(day), row.name));
}

export function buildEmailBody(data) {
  const product = data.job?.product || '[Project]';
  const where = bodyDay(data);
  const { day, position, total } = where;
  const location = day ? readDayLocs(day.id, data)[0] : null;
  const calls = (day?.calltimes ?? []).filter((row) => row?.time || row?.label).map((row) => callLine(row.time, row.label));
  const lines = [...greetingLines(data, product, where), '', ...indented(`JOB: ${product}`)];
  if (data.job?.number) lines.push(...indented(`JOB #: ${data.job.number}`));
  if (day) lines.push(...indented(`SHOOT DAY ${position}${total > 1 ? ` OF ${total}` : ''}: ${day.date ?? ''}`));
  lines.push('', ...locationLines(location), '');
  lines.push(...parkingLines(location));
  lines.push(...listBlock('CALL TIMES:', calls));
  lines.push(...listBlock('CAST CALL TIMES:', castCallLines(data, day)));
  lines.push(
    ...indented('NOTES:', '[Add any shoot-specific notes here — confidentiality, on-set etiquette, special requirements, etc.]'),
    '',
  );
  lines.push(...signOffLines(data));
  return lines.join('\n');
}

// The sender: the producer's identity from the settings, else the product's.
export function defaultFrom(app, config) {
  const identity = app?.settings?.senderIdentity ?? {};
  const name = identity.fromName || config.defaultSenderFromName;
  const address = identity.fromEmail || config.defaultSenderFromEmail;
  return name ? `${name} <${address}>` : address;
}

export function buildEmailDraft(data, from, options) {
  const { cc, bcc } = collateRecipients(data, options);
  return {
    from,
    to: [],
    cc,
    bcc,
    subject: buildEmailSubject(data),
    body: buildEmailBody(data),
    attachmentIds: (data.attachments ?? []).map((entry) => entry.id),
    includePdf: true,
  };
}
