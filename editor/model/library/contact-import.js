// Contacts read out of an old call sheet: the positioned text of its pages
// becomes table rows, section banners set the category, and each row that
// looks like a person becomes a candidate for the review. Nothing here reads
// a file or touches the page: the caller hands over each page's text items
// as { str, x, y, width? } with y growing upwards.
import { blankContact, normPhone } from './contacts.js';
import { guessDepartment, normalizeRole, titleCaseName, titleCaseRole } from '../rules/roles.js';

export const IMPORTED_PROJECT = 'Imported';

const ROW_TOLERANCE = 2;
const BANNER_MAX_LENGTH = 60;
const STOP_LINE_MAX_LENGTH = 80;
const MIN_PHONE_DIGITS = 8;
const MIN_NAME_LENGTH = 3;

// The file name minus ".pdf", one version/state/"call sheet" suffix, and a
// trailing date.
export function sourceProjectFromFileName(fileName) {
  const project = String(fileName ?? '')
    .replace(/\.pdf$/i, '')
    .replace(/[\s_-]+(?:v\d+|final|draft|approved|sign[\s_-]?off|call[\s_-]?sheet)$/i, '')
    .replace(/\s*-?\s*\d{4}-\d{2}-\d{2}$/, '')
    .trim();
  return project || IMPORTED_PROJECT;
}

const NOISE = String.raw`(?:\s*[|/]?\s*(?:calltimes?|contacts?|details?|info|information|team|reps?|representatives?))*`;
const SECTIONS = [
  ['Cast', String.raw`(?:cast|talent|principals?|performers?|featured\s+(?:cast|talent))(?:\s*(?:&|\band\b)\s*\S+)?`],
  ['Production', String.raw`production(?:\s+(?:company|team|contacts?))?`],
  ['Crew', String.raw`crew(?:\s*&?\s*call\s*times?)?`],
  ['Agency', String.raw`(?:agency|advertising\s+agency|ad\s+agency)(?:\s+(?:contacts?|team|representatives?|reps?))?`],
  ['Client', String.raw`clients?(?:\s+(?:contacts?|team|representatives?|reps?|side))?|brand(?:\s+(?:team|contacts?|side))?`],
].map(([category, head]) => ({ category, pattern: new RegExp(`^(?:${head})${NOISE}$`, 'i') }));

const STOP_LINE =
  /^(?:accomm?odations?|shoot\s+dates?|catering(?:\s+menu)?|day\s*[-–—]?\s*(?:overview|summary)|run[\s_-]?sheets?|schedules?|locations?|notes?|safety|invoicing|equipment|flights?|important|please|day\s+(?:one|two|three|four|five|six|seven|eight|\d+))\b/i;

const HEADING =
  /^(?:role|name|mobile|phone|email|agt|agent|contact|call\s*time|req|dept|department|company|dietary|requirements?)$/i;
const CAST_ROLE = /^(?:talent|cast|principal|performer)/i;
const DASH = /^[-—–]$/;
const AGENT_CODE = /^[A-Z]{2,4}$/;
// A first cell naming a department, in tables that read department, role, name.
const DEPARTMENT_CELL =
  /^(?:camera|lighting|electrics?|grips?|sound|art|wardrobe|costume|hmu|hair\s*(?:&|and)\s*make[\s-]?up|make[\s-]?up|production|direction|directing|assistant\s+directing|locations|transport|catering|post|stills|unit|safety|vfx|styling)(?:\s+(?:dept\.?|department))?$/i;
const PERSON_NAME = /^[A-Za-z][A-Za-z'’.-]*(?:\s+[A-Za-z][A-Za-z'’.-]*){1,3}$/;

// An opening parenthesis may lead: "(02) 9555 0199" keeps its area code whole.
const PHONE = /\+?\(?\d[\d\s\-().]{7,}\d/g;
const EMAIL = /[A-Za-z0-9_.+-]+@[A-Za-z0-9_-]+(?:\.[A-Za-z0-9_-]+)+/g;

export function phonesIn(line) {
  return (line.match(PHONE) ?? [])
    .map((found) => found.replace(/[()\s.-]/g, ''))
    .filter((phone) => phone.replace(/\D/g, '').length >= MIN_PHONE_DIGITS);
}

const emailsIn = (line) => line.match(EMAIL) ?? [];

// The phone as the row spells it, found from its digits.
export function prettyPhone(digitsOnly, row) {
  const body = [...digitsOnly]
    .map((ch) => (/\d/.test(ch) ? `${ch}[\\s\\-().]*` : ch.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')))
    .join('');
  const found = String(row).match(new RegExp(`\\(?${body}`));
  return found ? found[0].replace(/[\s\-.(]+$/, '').trim() : digitsOnly;
}

function isNameToken(token) {
  if (token.includes('@')) return false;
  if (/^[\d\s+\-().]+$/.test(token) && token.length >= 6) return false;
  if (/^\d{3,4}$/.test(token)) return false;
  return token !== 'All' && !/^D\d+,?$/.test(token);
}

// Items on one baseline that touch are one word split by the PDF (a ligature
// set in another font), and a space item as wide as a space joins words; a
// wider blank is the gap between cells. Runs of two or more spaces inside one
// item separate the cells of a table set as one text run per line.
function rowTokens(items) {
  const words = [];
  let last = null;
  for (const item of [...items].sort((a, b) => a.x - b.x)) {
    const text = String(item.str ?? '').normalize('NFKC');
    const height = item.height > 0 ? item.height : 5;
    const touches = last && last.end !== null && Math.abs(item.x - last.end) <= Math.max(0.5, last.height * 0.1);
    if (!text.trim()) {
      const wordSpace = touches && item.width > 0 && item.width <= height * 0.6;
      if (wordSpace) words[words.length - 1] += ' ';
      last = wordSpace ? { end: item.x + item.width, height } : null;
      continue;
    }
    if (touches) words[words.length - 1] += text;
    else words.push(text);
    last = { end: item.width > 0 ? item.x + item.width : null, height };
  }
  return words.flatMap((word) => word.split(/\t|\s{2,}/)).map((token) => token.trim()).filter(Boolean);
}

// Text items of one page, top first, gathered into rows of tokens.
export function pageRows(items) {
  const sorted = [...items].sort((a, b) => b.y - a.y || a.x - b.x);
  const rows = [];
  for (const item of sorted) {
    const row = rows.at(-1);
    if (row && Math.abs(item.y - row[0].y) <= ROW_TOLERANCE) row.push(item);
    else rows.push([item]);
  }
  return rows.map(rowTokens).filter((tokens) => tokens.length > 0);
}

// A heading set with wide letter spacing reaches the text as letters: "C R E W".
const LETTER_SPACED = /^(?:\S{1,2} ){2,}\S{1,2}$/;

function compactLine(tokens) {
  const line = tokens.join(' ').replace(/\s+/g, ' ').trim();
  return LETTER_SPACED.test(line) ? line.replace(/ /g, '') : line;
}

function sectionOf(line) {
  if (line.length > BANNER_MAX_LENGTH) return null;
  return SECTIONS.find(({ pattern }) => pattern.test(line))?.category ?? null;
}

// A client or agency banner may name the company in a cell of its own: "CLIENT | BLUE WHARF CO".
function bannerOf(tokens) {
  const section = sectionOf(compactLine(tokens));
  if (section || tokens.length !== 2 || tokens[0] !== tokens[0].toUpperCase()) return section;
  const head = sectionOf(tokens[0]);
  return head === 'Client' || head === 'Agency' ? head : null;
}

// Role and name from a row's name tokens, or null when no person is named.
function roleAndName(tokens) {
  let names = tokens.filter(isNameToken);
  if (names.length >= 3 && DEPARTMENT_CELL.test(names[0]) && !AGENT_CODE.test(names[2])) names = names.slice(1);
  const name = AGENT_CODE.test(names[1] ?? '') && names.length >= 3 ? names[2] : names[1];
  if (!name || name.length < MIN_NAME_LENGTH || !/[A-Za-z]/.test(name)) return null;
  return { role: names[0], name };
}

// Two tables set side by side share baselines: a row that names a person
// again after a phone or e-mail holds one person per part, when every part
// has a phone or e-mail of its own (else the later cells are notes, such as
// dietary needs).
function sideBySideParts(tokens) {
  const parts = [[]];
  let seenContact = false;
  tokens.forEach((token, i) => {
    const startsPerson = isNameToken(token) && (!AGENT_CODE.test(token) || isNameToken(tokens[i + 1] ?? '@'));
    if (seenContact && startsPerson) {
      parts.push([]);
      seenContact = false;
    }
    parts.at(-1).push(token);
    if (phonesIn(token).length || emailsIn(token).length) seenContact = true;
  });
  const isPerson = (part) => roleAndName(part) && part.some((token) => phonesIn(token).length || emailsIn(token).length);
  return parts.length > 1 && parts.every(isPerson) ? parts : [tokens];
}

function candidateFrom(tokens, context) {
  const line = tokens.join(' | ');
  const person = roleAndName(tokens);
  if (!person) return null;
  const phone = phonesIn(line)[0];
  const email = emailsIn(line)[0];
  const role = DASH.test(person.role) ? '' : normalizeRole(titleCaseRole(person.role));
  return {
    role,
    name: titleCaseName(person.name),
    phone: phone ? prettyPhone(phone, line) : '',
    email: email ? email.toLowerCase() : '',
    category: role && CAST_ROLE.test(role) ? 'Cast' : context.section,
    sourceProject: context.sourceProject,
    duplicate: false,
    existingName: '',
    selected: true,
  };
}

// A row with nobody named on it: banners, headings, the regions that only
// repeat people, and the people listed without a phone or e-mail.
function keepsNameOnlyRow(tokens, context) {
  const line = compactLine(tokens);
  const section = bannerOf(tokens);
  if (section) {
    Object.assign(context, { section, stopped: false, peopleTable: false });
    return false;
  }
  if (line.length <= STOP_LINE_MAX_LENGTH && STOP_LINE.test(line)) Object.assign(context, { stopped: true, peopleTable: false });
  if (context.stopped) return false;
  const headings = tokens.filter((token) => HEADING.test(token)).length;
  // A table's heading row names no one, whatever the section.
  if (headings >= 3 && tokens.some((token) => /^name$/i.test(token))) {
    context.peopleTable = true;
    return false;
  }
  if (tokens.length >= 3 && headings === tokens.length) return false;
  if (['Client', 'Cast', 'Agency'].includes(context.section)) return true;
  const first = tokens.find((token) => !DASH.test(token) && !/^n\/a$/i.test(token)) ?? '';
  if (CAST_ROLE.test(first)) return true;
  // Under a role/name heading, a crew member without a phone is still listed.
  const person = context.peopleTable && tokens.length <= 4 ? roleAndName(tokens) : null;
  return Boolean(person && PERSON_NAME.test(person.name));
}

const isHeadingWithDigits = (tokens) => tokens.every((token) => token.length <= 12 && /^[A-Z /]+$/.test(token));

function readRow(tokens, context, candidates) {
  const line = tokens.join(' | ');
  const hasContact = phonesIn(line).length > 0 || emailsIn(line).length > 0;
  if (!hasContact) {
    if (!keepsNameOnlyRow(tokens, context)) return;
  } else if (isHeadingWithDigits(tokens)) return;
  if (hasContact && !tokens.some(isNameToken)) {
    continueLastCandidate(tokens, candidates);
    return;
  }
  for (const part of hasContact ? sideBySideParts(tokens) : [tokens]) {
    const candidate = candidateFrom(part, context);
    if (candidate) candidates.push(candidate);
  }
}

// A row holding only a phone or e-mail is the previous person's cell running
// onto a second line.
function continueLastCandidate(tokens, candidates) {
  const last = candidates.at(-1);
  if (!last) return;
  const line = tokens.join(' | ');
  const phone = phonesIn(line)[0];
  const email = emailsIn(line)[0];
  if (!last.phone && phone) last.phone = prettyPhone(phone, line);
  if (!last.email && email) last.email = email.toLowerCase();
}

// pages: one list of text items per page, in page order.
export function candidatesFromPages(pages, sourceProject) {
  const context = { section: 'Crew', stopped: false, peopleTable: false, sourceProject };
  const candidates = [];
  for (const items of pages) for (const tokens of pageRows(items)) readRow(tokens, context, candidates);
  return dedupeCandidates(candidates);
}

// One person listed twice (crew and cast, or one phone written two ways) is
// offered once; the first listing wins.
export function dedupeCandidates(candidates) {
  const seen = new Set();
  return candidates.filter((candidate) => {
    const key = normPhone(candidate.phone) || candidate.email || candidate.name.toLowerCase().replace(/\s+/g, '');
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  });
}

// Candidates the library already holds, by phone key or e-mail, are marked
// and left unticked.
export function markLibraryDuplicates(candidates, library) {
  const byPhone = new Map();
  const byEmail = new Map();
  for (const entry of library ?? []) {
    const phone = normPhone(entry.phone);
    const email = String(entry.email ?? '').trim().toLowerCase();
    if (phone) byPhone.set(phone, entry);
    if (email) byEmail.set(email, entry);
  }
  for (const candidate of candidates) {
    const phone = normPhone(candidate.phone);
    const match = (phone && byPhone.get(phone)) || (candidate.email && byEmail.get(candidate.email)) || null;
    candidate.duplicate = Boolean(match);
    candidate.existingName = match ? String(match.name ?? '') : '';
    candidate.selected = !match;
  }
  return candidates;
}

const plural = (n, word) => `${n} ${word}${n === 1 ? '' : 's'}`;

export function reviewSubtitle(candidates) {
  const duplicates = candidates.filter((candidate) => candidate.duplicate).length;
  const fresh = candidates.length - duplicates;
  return `Found ${plural(candidates.length, 'contact')} — ${fresh} new, ${duplicates} already in your Library.`;
}

export function reviewStatus(candidate) {
  if (!candidate.duplicate) return 'New';
  const other = candidate.existingName && candidate.existingName !== candidate.name;
  return other ? `In Library as “${candidate.existingName}”` : 'In Library';
}

export const selectedCandidates = (candidates) => candidates.filter((candidate) => candidate.selected && !candidate.duplicate);

export function confirmLabel(candidates) {
  const n = selectedCandidates(candidates).length;
  return n ? `Add ${n} to Library` : 'Add to Library';
}

export const addedToast = (n) => `Added ${plural(n, 'contact')} to your Library`;

// Ticking applies to new candidates only: a duplicate can never be added.
export function setCandidateSelected(candidates, index, on) {
  const candidate = candidates[index];
  if (candidate && !candidate.duplicate) candidate.selected = Boolean(on);
}

export function setAllSelected(candidates, on) {
  for (const candidate of candidates) if (!candidate.duplicate) candidate.selected = Boolean(on);
}

// A candidate read from a contacts file carries its whole entry.
export function contactsFromCandidates(candidates) {
  return selectedCandidates(candidates).map(
    (candidate) =>
      candidate.entry ??
      Object.assign(blankContact(), {
        role: candidate.role,
        name: candidate.name,
        phone: candidate.phone,
        email: candidate.email,
        category: candidate.category,
        department: candidate.category === 'Crew' ? guessDepartment(candidate.role) : '',
        sourceProject: candidate.sourceProject,
      }),
  );
}
