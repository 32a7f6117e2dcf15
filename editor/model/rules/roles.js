// The role vocabulary shared by the crew grid, the library, the contact
// import, the call-time inference and the department leads.

const UPPER_WORDS = new Set([
  'DOP', 'DP', 'AC', 'AD', 'EP', 'PA', 'PM', 'LX', 'VTR', 'HMU', 'DIT', 'VFX', 'MAC', 'SFX', 'HOD', '2IC', 'API',
]);
const LOWER_WORDS = new Set(['of', 'the', 'and', 'to', 'for', 'in', 'on', 'at', 'a', 'an', 'or', 'with']);

export function titleCaseName(s) {
  if (!s) return s;
  return s.split(/(\s+)/).map(_titleCaseNameWord).join('');
}

function _titleCaseNameWord(word) {
  const allCapitals = /[A-Z]/.test(word) && !/[a-z]/.test(word);
  if (!allCapitals) return word;
  return word.toLowerCase().replace(/(^|[-'’])(.)/g, (_, sep, ch) => sep + ch.toUpperCase());
}

export function titleCaseRole(s) {
  if (!s) return s;
  let wordIndex = 0;
  return s
    .split(/(\s+|[-/&])/)
    .map((token) => {
      if (token === '' || /^(\s+|[-/&])$/.test(token)) return token;
      return _titleCaseRoleWord(token, wordIndex++);
    })
    .join('');
}

function _titleCaseRoleWord(word, wordIndex) {
  if (UPPER_WORDS.has(word.toUpperCase())) return word.toUpperCase();
  const ordinal = word.match(/^(\d+)(st|nd|rd|th)$/i);
  if (ordinal) return ordinal[1] + ordinal[2].toLowerCase();
  const lower = word.toLowerCase();
  if (wordIndex > 0 && LOWER_WORDS.has(lower)) return lower;
  return lower.charAt(0).toUpperCase() + lower.slice(1);
}

function _ordinalSuffix(n) {
  const lastTwo = n % 100;
  if (lastTwo >= 11 && lastTwo <= 13) return 'th';
  return { 1: 'st', 2: 'nd', 3: 'rd' }[n % 10] ?? 'th';
}

const CANONICAL_ROLES = [
  { canonical: 'DOP', patterns: [/^director\s+of\s+photography$/i, /^cinematographer$/i, /^d(\.\s*)?(o(\.\s*)?)?p\.?$/i] },
  { canonical: 'Hair and Makeup Artist', patterns: [/^h\.?\s*m\.?\s*u\.?$/i, /^hair\s*&?\s*(make|m)\s*up$/i] },
  { canonical: 'Makeup Artist', patterns: [/^m\.?u\.?a\.?$/i, /^make[\s-]?up\s*artist$/i] },
  { canonical: 'Photographer', patterns: [/^stills?\s+photograph(er|y)$/i] },
  { canonical: 'Runner', patterns: [/^prod\.?\s+runner$/i] },
  {
    canonical: 'Production Co-ordinator',
    patterns: [/^(prod\.?|production)\s+(coord|coordinator)$/i, /^production\s+co[\s-]?ordinator$/i],
  },
];

export function normalizeRole(role) {
  if (!role) return role;
  const firstRole = role.trim().split('/')[0].trim();
  const assistantDirector = firstRole.match(/^(\d+)(st|nd|rd|th)\s*ad$/i);
  if (assistantDirector) {
    const n = Number(assistantDirector[1]);
    return `${assistantDirector[1]}${_ordinalSuffix(n)} Assistant Director`;
  }
  const line = CANONICAL_ROLES.find(({ patterns }) => patterns.some((p) => p.test(firstRole)));
  return line ? line.canonical : firstRole;
}

// First matching line decides; tried on the canonical role in lower case.
const DEPARTMENT_RULES = [
  { department: '', patterns: [/^director$/, /^co[\s-]?director$/] },
  { department: 'Assistant Directing', patterns: [/\d(st|nd|rd|th)\s*ad\b/, /assistant\s+director/, /^ad\b/] },
  {
    department: 'Camera',
    patterns: [/^dop$/, /\bdp\b/, /camera/, /\bdit\b/, /steadicam/, /focus\s*puller/, /vtr/, /^ac\b/, /(1st|2nd)\s*ac\b/],
  },
  { department: 'Lighting', patterns: [/gaffer/, /lx\b/, /lighting/, /spark/, /electrician/] },
  { department: 'Grip', patterns: [/grip/, /dolly/, /best\s*boy/] },
  { department: 'Sound', patterns: [/sound/, /boom/, /mixer/] },
  { department: 'Art', patterns: [/art\s*(dept|director|dir|department)/, /prop/, /set\s*dresser/, /standby/] },
  { department: 'Wardrobe', patterns: [/wardrobe/, /stylist/, /costume/] },
  { department: 'HMU', patterns: [/hmu/, /hair/, /make[\s-]?up/] },
  {
    department: 'Production',
    patterns: [/producer/, /co[\s-]?ordinator/, /prod\s*assist/, /line\s*prod/, /pm\b/, /^pa\b/],
  },
  { department: 'Production', patterns: [/runner/], unless: /\bad\b/ },
  { department: 'Catering', patterns: [/cater/, /food/, /breakfast/, /lunch/] },
  { department: 'Unit', patterns: [/unit manager/, /transport/, /driver/, /courier/] },
  { department: 'Locations', patterns: [/location/, /loc\.?\s*manager/] },
  { department: 'Post', patterns: [/editor/, /grade/, /post/, /online/, /vfx/] },
  { department: 'Stills', patterns: [/photograph/, /stills/] },
  { department: 'Safety', patterns: [/nurse/, /medic/, /safety/] },
];

export function guessDepartment(role) {
  if (!role) return '';
  const canonical = normalizeRole(role).trim().toLowerCase();
  const rule = DEPARTMENT_RULES.find(
    ({ patterns, unless }) => patterns.some((p) => p.test(canonical)) && !unless?.test(canonical),
  );
  return rule ? rule.department : '';
}

// Tried on the role as typed, ignoring case.
export const DEPT_LEAD_PATTERNS = {
  camera: [/\bdop\b/i, /director of photo/i, /^dp$/i, /^d\.p\.$/i],
  videoPlayback: [/vtr/i, /video playback/i, /^playback$/i],
  lighting: [/\bgaffer\b/i],
  grip: [/key grip/i, /^grip$/i],
  art: [/art director/i],
  wardrobe: [/wardrobe.*stylist/i, /costume designer/i, /^wardrobe$/i],
  hmu: [/\bhmu\b/i, /hair.{0,4}make/i, /^make.?up/i],
  unit: [/unit manager/i, /^unit$/i],
  hardDrives: [],
  safetyReport: [],
};

function _roleMatches(role, pattern) {
  const text = role ?? '';
  if (pattern instanceof RegExp) return pattern.test(text);
  return text.toLowerCase().includes(String(pattern).toLowerCase());
}

function _matchesAny(row, patterns) {
  return patterns.some((pattern) => _roleMatches(row.role, pattern));
}

export function findCrewByRole(crew, patterns) {
  return (crew ?? []).find((row) => _matchesAny(row, patterns)) ?? null;
}

export function findAllCrewByRole(crew, patterns) {
  return (crew ?? []).filter((row) => _matchesAny(row, patterns));
}

export function getDeptLead(data, deptKey) {
  const override = data.equipment?.[deptKey]?.leadOverride;
  if (override && (override.name || override.phone)) {
    return { name: override.name ?? '', phone: override.phone ?? '', role: '', override: true };
  }
  const row = findCrewByRole(data.crew, DEPT_LEAD_PATTERNS[deptKey] ?? []);
  if (!row) return null;
  return { name: row.name ?? '', phone: row.mobile ?? '', role: row.role ?? '', override: false };
}
