// The call sheet record: how a new one looks, and how a document becomes one.
// Key order matters: a document lists its keys in the order built here.

import { state } from './state.js';
import { ID_PREFIX, newId } from './ids.js';

export const INVOICING_KEYS = Object.freeze([
  'headerNote',
  'recipientName',
  'recipientEmail',
  'accountsEmail',
  'paymentTerms',
  'paygNotes',
  'abnNotes',
  'closingNote',
  'additionalNotes',
]);

export const BOILERPLATE_KEYS = Object.freeze(['sustainability', 'confidentiality', 'safety']);

export const SECTION_DEFAULTS = Object.freeze({
  sustainability: true,
  confidentiality: true,
  safety: true,
  invoicing: true,
  closingNote: true,
  catering: true,
  equipment: true,
  postInsurance: true,
  accommodation: false,
  flights: false,
  attachments: true,
  cast: true,
  bookingAgents: true,
});

// lead: where the sheet finds the department's lead among the crew rows.
export const DEPARTMENTS = Object.freeze(
  [
    { key: 'camera', title: 'Camera equipment', heading: 'CAMERA EQUIPMENT', hasVendor: true, lead: 'first' },
    { key: 'hardDrives', title: 'Hard drives', heading: 'HARD DRIVES', hasVendor: true, lead: 'manual' },
    { key: 'videoPlayback', title: 'Video playback', heading: 'VIDEO PLAYBACK', hasVendor: false, lead: 'first' },
    { key: 'lighting', title: 'Lighting equipment', heading: 'LIGHTING EQUIPMENT', hasVendor: false, lead: 'first' },
    { key: 'grip', title: 'Grip equipment', heading: 'GRIP EQUIPMENT', hasVendor: false, lead: 'first' },
    { key: 'art', title: 'Art department', heading: 'ART DEPARTMENT', hasVendor: false, lead: 'first' },
    { key: 'wardrobe', title: 'Wardrobe', heading: 'WARDROBE', hasVendor: true, lead: 'first' },
    { key: 'hmu', title: 'Hair & Make Up', heading: 'HAIR & MAKE UP', hasVendor: false, lead: 'every' },
    { key: 'unit', title: 'Unit & Communications', heading: 'UNIT & COMMUNICATIONS', hasVendor: false, lead: 'first' },
    { key: 'safetyReport', title: 'Safety report', heading: 'SAFETY REPORT', hasVendor: true, lead: 'manual' },
  ].map(Object.freeze),
);

export function isRecord(value) {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

// A copy of record data whose objects and lists are its own while its
// strings are shared: a map's image runs to megabytes, and a string cannot
// change. Object.fromEntries defines own properties, as layOver does.
export function copyRecordData(value) {
  if (Array.isArray(value)) return value.map(copyRecordData);
  if (!isRecord(value)) return value;
  return Object.fromEntries(Object.entries(value).map(([key, field]) => [key, copyRecordData(field)]));
}

// Every top-level key of `source` replaces the target's value wholesale; keys
// the target lacks are appended in the source's order. Spread defines own
// properties, so a "__proto__" key in a document stays plain data.
export function layOver(target, source) {
  return { ...target, ...source };
}

export function layOverBlank(parsed) {
  if (!isRecord(parsed)) throw new TypeError('A call sheet document must be a JSON object');
  return layOver(blank(), parsed);
}

export function serialiseDocument(record = state.data) {
  return JSON.stringify(record, null, 2);
}

export function blankInvoicing(value = '') {
  return Object.fromEntries(INVOICING_KEYS.map((key) => [key, value]));
}

export function blankBrand() {
  return {
    logo: null,
    companyName: '',
    address: '',
    phone: '',
    contacts: [],
    sustainability: '',
    confidentiality: '',
    safety: '',
    emailGreeting: '',
    emailSignOff: '',
    invoicing: blankInvoicing(''),
  };
}

export function blankOverrides() {
  return { sustainability: null, confidentiality: null, safety: null, invoicing: blankInvoicing(null) };
}

export function blankDay(id, label) {
  return { id, label, date: '', firstLight: '', sunrise: '', sunset: '', lastLight: '', calltimes: [] };
}

export function blankProductionContacts() {
  return { courier: '', taxis: '', weather: '' };
}

export function blankDept(key) {
  const dept = {
    leadOverride: { name: '', phone: '' },
    extraContacts: [],
    vendor: '',
    vendorAddress: '',
    vendorPhone: '',
    vendorContact: '',
    items: [],
    notes: '',
  };
  if (key === 'camera') dept.gearCheckDate = '';
  return dept;
}

export function blankEquipment() {
  return Object.fromEntries(DEPARTMENTS.map(({ key }) => [key, blankDept(key)]));
}

export function blankLocationMap() {
  return { imageUrl: null, imageWidth: 0, imageHeight: 0, annotations: [] };
}

export function blankCsLocation() {
  return {
    id: newId(ID_PREFIX.sheetLocation),
    name: '',
    address: '',
    mapsLink: '',
    contact: '',
    contactPhone: '',
    parkingEss: '',
    parkingNon: '',
    police: '',
    policePhone: '',
    hospital: '',
    hospitalPhone: '',
    fire: '',
    firePhone: '',
    map: blankLocationMap(),
  };
}

// Older documents stored a day's location as one record instead of a list.
export function locationFromRecord(record) {
  return layOver(blankCsLocation(), record);
}

export function ensureLocationMap(loc) {
  if (loc === null || loc === undefined) return loc;
  if (!isRecord(loc.map)) {
    loc.map = blankLocationMap();
    return loc;
  }
  const { map } = loc;
  if (!Array.isArray(map.annotations)) map.annotations = [];
  if (typeof map.imageWidth !== 'number') map.imageWidth = 0;
  if (typeof map.imageHeight !== 'number') map.imageHeight = 0;
  if (!('imageUrl' in map)) map.imageUrl = null;
  return loc;
}

export function blank() {
  return {
    id: null,
    name: 'Untitled',
    attachments: [],
    brand: blankBrand(),
    sections: { ...SECTION_DEFAULTS },
    accommodation: [],
    flights: [],
    overrides: blankOverrides(),
    job: { number: '', title: '', product: '', duration: '' },
    client: { name: '', contacts: [] },
    agency: { name: '', address: '', contacts: [] },
    days: [blankDay(1, 'Day 1')],
    activeDayId: 1,
    location: { day1: [blankCsLocation()] },
    crew: [],
    cast: [],
    agents: [],
    catering: { caterer: '', meals: [] },
    post: { name: '', address: '', phone: '', contact: '', editor: '', grade: '' },
    insurance: { name: '', contact: '', phone: '' },
    productionContacts: blankProductionContacts(),
    equipment: blankEquipment(),
    contactsDB: [],
    locationsDB: [],
    activeView: 'callsheet',
    selectedContactId: null,
    selectedLocationId: null,
    contactsFilter: 'all',
    splitPos: null,
  };
}

// Collections every reader iterates; a slot or an old document may lack them.
const LIST_PATHS = [
  ['brand', 'contacts'],
  ['client', 'contacts'],
  ['agency', 'contacts'],
  ['crew'],
  ['cast'],
  ['agents'],
  ['contactsDB'],
  ['locationsDB'],
];

export function fillMissingLists(record) {
  for (const path of LIST_PATHS) {
    const key = path.at(-1);
    const parent = path.length === 1 ? record : record[path[0]];
    if (isRecord(parent) && !Array.isArray(parent[key])) parent[key] = [];
  }
}
