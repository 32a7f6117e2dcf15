// The shape of an opened document, checked before any of it is applied: every
// field the editor reads must hold the kind of value its readers expect. Old
// shapes the migrations understand pass, and so does an absent field (readers
// and migrations supply its default). The one repair made here is a number
// where text is expected, which becomes its text; anything else of the wrong
// kind refuses the whole document.
//
// The result is a copy: lists and records are rebuilt, texts and the values of
// keys the editor does not use are carried over unchanged.

import { DEPARTMENTS, INVOICING_KEYS, SECTION_DEFAULTS, isRecord } from './record.js';

// Each check takes a present value and its path and returns the value to
// keep, or reports the path and returns the value unchanged.

function wrong(problems, path, expected, value) {
  const found = value === null ? 'null' : Array.isArray(value) ? 'a list' : typeof value;
  problems.push(`${path}: expected ${expected}, found ${found}`);
  return value;
}

function text(value, path, problems) {
  if (typeof value === 'string') return value;
  if (typeof value === 'number') return String(value);
  return wrong(problems, path, 'text', value);
}

function bool(value, path, problems) {
  return typeof value === 'boolean' ? value : wrong(problems, path, 'true or false', value);
}

function finiteNumber(value, path, problems) {
  return Number.isFinite(value) ? value : wrong(problems, path, 'a number', value);
}

function dayId(value, path, problems) {
  return Number.isInteger(value) && value > 0 ? value : wrong(problems, path, 'a day id (a positive whole number)', value);
}

function orNull(check) {
  return (value, path, problems) => (value === null ? null : check(value, path, problems));
}

function listOf(check) {
  return (value, path, problems) => {
    if (!Array.isArray(value)) return wrong(problems, path, 'a list', value);
    return value.map((item, i) => check(item, `${path}[${i}]`, problems));
  };
}

// fields: the checks of known keys; byPattern: [pattern, check] pairs for keys
// named by a pattern (per-day keys). Other keys are carried over as they are.
function recordOf(fields, byPattern = []) {
  return (value, path, problems) => {
    if (!isRecord(value)) return wrong(problems, path, 'a record', value);
    return Object.fromEntries(
      Object.entries(value).map(([key, item]) => {
        const check = Object.hasOwn(fields, key) ? fields[key] : byPattern.find(([pattern]) => pattern.test(key))?.[1];
        return [key, check ? check(item, `${path}.${key}`, problems) : item];
      }),
    );
  };
}

function fieldsOf(keys, check) {
  return Object.fromEntries(keys.map((key) => [key, check]));
}

function textFields(...keys) {
  return fieldsOf(keys, text);
}

const contactRow = recordOf({ ...textFields('role', 'name', 'phone', 'email', 'contactId'), isDefaultKey: bool });

const calltimeRow = recordOf(textFields('label', 'time', 'location'));

const day = recordOf({
  id: dayId,
  ...textFields('label', 'date', 'firstLight', 'sunrise', 'sunset', 'lastLight'),
  calltimes: listOf(calltimeRow),
});

const locationMap = recordOf({
  imageUrl: orNull(text),
  imageWidth: finiteNumber,
  imageHeight: finiteNumber,
  annotations: listOf(recordOf({})),
});

const sheetLocation = recordOf({
  ...textFields(
    'id',
    'name',
    'address',
    'mapsLink',
    'contact',
    'contactPhone',
    'parkingEss',
    'parkingNon',
    'police',
    'policePhone',
    'hospital',
    'hospitalPhone',
    'fire',
    'firePhone',
  ),
  map: orNull(locationMap),
});

// A day's locations: a list, or the single record of older documents.
function dayLocations(value, path, problems) {
  if (value === null) return null;
  return Array.isArray(value) ? listOf(sheetLocation)(value, path, problems) : sheetLocation(value, path, problems);
}

const perDayEntry = recordOf({ required: bool, calltime: text });
const perDayEntries = recordOf({}, [[/^/, perDayEntry]]);

function reqEntry(value, path, problems) {
  return typeof value === 'string' || Number.isInteger(value) ? value : wrong(problems, path, 'a day id or "all"', value);
}

const crewRow = recordOf({
  ...textFields('role', 'name', 'agt', 'mobile', 'email', 'contactId', 'calltime', 'department', 'dietary'),
  days: perDayEntries,
  req: listOf(reqEntry),
});

const CALL_KEY = /^call_/;

const castRow = recordOf(
  { ...textFields('role', 'name', 'agt', 'mobile', 'email', 'contactId', 'dietary'), days: perDayEntries },
  [[CALL_KEY, text]],
);

const mealRow = recordOf({
  dayId,
  ...textFields('meal', 'caterer', 'time', 'delivery', 'agency', 'crew', 'cast'),
});

const equipmentItem = recordOf(textFields('label', 'desc', 'source'));

// The fields of older department shapes are read by the migrations as text.
const department = recordOf({
  leadOverride: recordOf(textFields('name', 'phone')),
  extraContacts: listOf(recordOf({})),
  items: listOf(equipmentItem),
  ...textFields('vendor', 'vendorAddress', 'vendorPhone', 'vendorContact', 'notes', 'gearCheckDate'),
  _collapsed: bool,
  _enabled: bool,
  ...textFields('body', 'lenses', 'monitor', 'filters', 'headLegs'),
  ...textFields('rentalHouse', 'rentalAddress', 'rentalPhone', 'rentalContact'),
  ...textFields('specs', 'delivery', 'supplier', 'contact', 'contactPhone', 'extra'),
  ...textFields('propsName', 'propsPhone', 'gearList', 'provider'),
});

const viewFlags = recordOf({ _collapsed: bool, _enabled: bool });

const invoicing = recordOf(fieldsOf(INVOICING_KEYS, text));
const overrideInvoicing = recordOf(fieldsOf(INVOICING_KEYS, orNull(text)));

// The libraries riding in a document (contactsDB, locationsDB) are not
// checked: opening keeps the user's own in their place.
const documentRecord = recordOf({
  id: orNull(text),
  name: text,
  attachments: listOf(
    recordOf({
      ...textFields('id', 'fileName', 'originalFileName', 'displayName', 'type', 'customType', 'description'),
      ...textFields('mime', 'dataUrl', 'createdAt'),
      sizeBytes: finiteNumber,
    }),
  ),
  brand: recordOf({
    logo: orNull(text),
    ...textFields('companyName', 'address', 'phone', 'sustainability', 'confidentiality', 'safety'),
    ...textFields('emailGreeting', 'emailSignOff', 'website', 'brandColour', 'defaultSenderName', 'defaultSenderEmail', 'logoUrl'),
    contacts: listOf(contactRow),
    invoicing,
  }),
  sections: recordOf(fieldsOf(Object.keys(SECTION_DEFAULTS), bool)),
  accommodation: listOf(recordOf(textFields('id', 'name', 'address', 'checkIn', 'checkOut', 'confirmation', 'guests', 'notes'))),
  flights: listOf(
    recordOf(
      textFields('id', 'traveller', 'airline', 'flightNumber', 'from', 'to', 'departs', 'arrives', 'confirmation', 'notes'),
    ),
  ),
  overrides: recordOf({
    sustainability: orNull(text),
    confidentiality: orNull(text),
    safety: orNull(text),
    logo: orNull(text),
    invoicing: overrideInvoicing,
  }),
  job: recordOf(textFields('number', 'title', 'product', 'duration')),
  client: recordOf({ name: text, contacts: listOf(contactRow) }),
  agency: recordOf({ name: text, address: text, contacts: listOf(contactRow) }),
  days: listOf(day),
  activeDayId: dayId,
  location: recordOf({}, [[/^day/, dayLocations]]),
  crew: listOf(crewRow),
  cast: listOf(castRow),
  agents: listOf(recordOf(textFields('name', 'phone', 'email'))),
  catering: recordOf({ caterer: text, meals: listOf(mealRow) }),
  post: recordOf(textFields('name', 'address', 'phone', 'contact', 'editor', 'grade')),
  insurance: recordOf(textFields('name', 'contact', 'phone')),
  productionContacts: recordOf(textFields('courier', 'taxis', 'weather')),
  equipment: recordOf(fieldsOf(DEPARTMENTS.map(({ key }) => key), department)),
  _equipExtra: recordOf(fieldsOf(['post', 'insurance', 'productionContacts'], viewFlags)),
  ...textFields('activeView', 'activeLibrarySub', 'contactsFilter'),
  selectedContactId: orNull(text),
  selectedLocationId: orNull(text),
  splitPos: orNull(finiteNumber),
  activeLocationDayId: dayId,
});

// Returns { document, problems }: the document to apply, repaired where that
// is safe, and every field of the wrong kind by its path. The document may be
// applied only when problems is empty.
export function checkDocumentShape(parsed) {
  const problems = [];
  if (!isRecord(parsed)) {
    wrong(problems, 'document', 'a record', parsed);
    return { document: parsed, problems };
  }
  const document = documentRecord(parsed, 'document', problems);
  checkDayIdsUnique(document, problems);
  return { document, problems };
}

function checkDayIdsUnique(document, problems) {
  if (!Array.isArray(document.days)) return;
  const ids = document.days.map((d) => d?.id);
  if (new Set(ids).size !== ids.length) problems.push('document.days: two days share an id');
}
