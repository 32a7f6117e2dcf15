// A composer reads only the record, so its section needs composing again only
// when a part of the record it read last time has changed. The parts it reads
// are recorded while it runs; a part it skipped could only matter after a
// part it did read changed. Of a top-level part that is a record (the brand,
// the job, the overrides) the fields read are the parts: a keystroke in the
// brand's policy text composes again only the section printing that policy.
// Of a top-level list of records (the crew, the cast) the parts are the
// fields read of each row: a keystroke in a crew member's name composes again
// only the sections printing that name.
//
// What a part held is kept as a copy of its lists and records that shares
// their texts: texts never change in place, so comparing them is comparing
// references, however many megabytes an image's data URL runs to.
import { isRecord } from '../../model/record.js';

const ABSENT = Symbol('absent');
// Recorded for a top-level part read as a whole rather than field by field.
const WHOLE = null;

// What a composer held of a record part read field by field: the part was a
// record, and these were its fields.
class HeldFields {
  constructor(fields) {
    this.fields = fields;
  }
}

// What a composer held of a list read row by row: a copy of the list, and
// the rows it read: Map(index → Set(field), or WHOLE for all of the row).
class HeldRows {
  constructor(copy, rows) {
    this.copy = copy;
    this.rows = rows;
  }
}

const _heldCopyOf = (held) => (held instanceof HeldRows ? held.copy : held);

// One pass over the sections of a record. A copy found equal to its part
// serves as the pass's copy of that part, and sections composed in the pass
// share the pass's copies: every section keeps the same copy of a part that
// does not change, which is compared with the record once a pass, and only
// a part that changed is copied again, sharing what its earlier copy still
// holds: a keystroke in one row copies that row alone.
//
// `changed`, when known, is all that changed in the record since the pass
// that composed `last`: Map(part → Set(row index of a list edited in place,
// or field of a record)). Every part it does not name is then as `last` held
// it; of a list it names only those rows are compared and copied again, of a
// record only those fields: a keystroke costs the same however many rows the
// lists have. Without it every part read is compared.
export function trackingPass(data, last = [], changed = null) {
  const pass = { data, changed, verdicts: new Map(), places: new Map(), number: ++passes, changedRows: new Set() };
  if (changed) _takeOverHeld(pass, last);
  return pass;
}

let passes = 0;
let composing = null;

// A composer's own cache of a list's rows may trust a row as it was in the
// pass before when the pass knows what changed and that row is not among it.
export function unchangedSince(passNumber, row) {
  const pass = composing;
  return Boolean(pass?.changed) && passNumber === pass.number - 1 && !pass.changedRows.has(row);
}

export const currentPassNumber = () => composing?.number;

// The copies `last` held are the record as it was: of a part not changed
// they are the pass's copies; of a list whose rows changed, the rest of it.
function _takeOverHeld(pass, last) {
  for (const [key, rows] of pass.changed) {
    const list = _current(pass.data, key);
    if (Array.isArray(list)) for (const i of rows) pass.changedRows.add(list[i]);
  }
  for (const section of last) {
    for (const [key, held] of section.inputs) {
      const place = _place(pass.places, key);
      const named = pass.changed.get(key);
      if (held instanceof HeldFields) _takeOverFields(place, held, named);
      else if (named) place.earlier ??= _heldCopyOf(held);
      else place.copy ??= _heldCopyOf(held);
    }
  }
}

// Of a record part, the fields not named changed are as `held` holds them.
function _takeOverFields(place, held, named) {
  for (const [field, copy] of held.fields) if (!named?.has(field)) _place(place.fields, field).copy ??= copy;
}

export function composeTracked(compose, pass) {
  const reads = new Map();
  composing = pass;
  let composed;
  try {
    composed = compose(new Proxy(pass.data, _recordingParts(reads)));
  } finally {
    composing = null;
  }
  const inputs = new Map();
  for (const [key, read] of reads) {
    const place = _place(pass.places, key);
    const part = _current(pass.data, key);
    if (read instanceof Set) inputs.set(key, _heldFields(place, part, read));
    else {
      const copy = _copyIn(place, part, pass.changed?.get(key));
      inputs.set(key, read === WHOLE ? copy : new HeldRows(copy, read));
    }
  }
  return { composed, inputs };
}

// `last` is what composeTracked returned for the same composer.
export function isCurrent(last, pass) {
  for (const [key, held] of last.inputs) {
    if (pass.changed && !pass.changed.has(key)) continue;
    const place = _place(pass.places, key);
    const part = _current(pass.data, key);
    const rows = pass.changed?.get(key);
    if (held instanceof HeldFields) {
      if (!_fieldsStillHold(pass, place, part, held, rows)) return false;
    } else if (held instanceof HeldRows && rows) {
      if (!_rowsReadStillHold(part, held, rows)) return false;
    } else if (!_stillHolds(pass, place, part, _heldCopyOf(held), rows)) return false;
  }
  _keepRowsUpToDate(last, pass);
  return true;
}

// Of the changed rows of a list, only the fields the composer read count.
function _rowsReadStillHold(list, held, rows) {
  if (!_sameLength(list, held.copy)) return false;
  return [...rows].every((i) => {
    const fields = held.rows.get(i);
    if (fields === undefined) return true;
    if (fields === WHOLE) return stillEqual(list[i], held.copy[i]);
    if (!isRecord(list[i]) || !isRecord(held.copy[i])) return false;
    return [...fields].every((field) => stillEqual(_current(list[i], field), _current(held.copy[i], field)));
  });
}

// A section kept though a row it read changed in fields it did not read
// holds the list as it is now: later passes compare with it.
function _keepRowsUpToDate(last, pass) {
  if (!pass.changed) return;
  for (const [key, held] of last.inputs) {
    const rows = pass.changed.get(key);
    if (rows && held instanceof HeldRows) held.copy = _copyIn(_place(pass.places, key), _current(pass.data, key), rows);
  }
}

// A place is where the pass keeps its copy of one part, or of one field of a
// record part, and the copy found outdated there.
function _place(places, key) {
  if (!places.has(key)) places.set(key, { fields: new Map() });
  return places.get(key);
}

// `rows`: the only rows of the list `value` that may differ from the
// earlier copy.
function _copyIn(place, value, rows) {
  if (Object.hasOwn(place, 'copy')) return place.copy;
  const earlier = place.outdated ?? place.earlier;
  place.copy = rows && _sameLength(value, earlier) ? _withRowsCopied(value, earlier, rows) : heldCopy(value, earlier);
  return place.copy;
}

const _sameLength = (list, held) => Array.isArray(list) && Array.isArray(held) && list.length === held.length;

function _withRowsCopied(list, earlier, rows) {
  const copy = earlier.slice();
  for (const i of rows) copy[i] = heldCopy(list[i], earlier[i]);
  return copy;
}

function _heldFields(place, part, fields) {
  return new HeldFields(new Map([...fields].map((field) => [field, _copyIn(_place(place.fields, field), _current(part, field))])));
}

// `named`: the only fields of the record that may have changed.
function _fieldsStillHold(pass, place, part, held, named) {
  if (!isRecord(part)) return false;
  for (const [field, copy] of held.fields) {
    if (named && !named.has(field)) continue;
    if (!_stillHolds(pass, _place(place.fields, field), _current(part, field), copy)) return false;
  }
  return true;
}

// Only a copy is one part's alone: a text or number may be held for several.
// `rows`: as for _copyIn.
function _stillHolds(pass, place, value, held, rows) {
  if (typeof held !== 'object' || held === null) return value === held;
  if (!pass.verdicts.has(held)) {
    const equal = rows && _sameLength(value, held) ? [...rows].every((i) => stillEqual(value[i], held[i])) : stillEqual(value, held);
    pass.verdicts.set(held, equal);
    if (equal) place.copy = held;
    else place.outdated = held;
  }
  return pass.verdicts.get(held);
}

function _recordingParts(reads) {
  const whole = (key) => reads.set(key, WHOLE);
  const lists = new Map();
  return {
    get(target, key, receiver) {
      const value = Reflect.get(target, key, receiver);
      if (reads.get(key) === WHOLE || !_readableByPart(target, key, value)) {
        whole(key);
        return value;
      }
      if (Array.isArray(value)) {
        if (!reads.has(key)) reads.set(key, new Map());
        if (lists.get(key)?.target !== value) lists.set(key, _recordingList(reads, key, value));
        return lists.get(key).proxy;
      }
      if (!reads.has(key)) reads.set(key, new Set());
      return new Proxy(value, _recordingFields(reads, key));
    },
    has(target, key) {
      whole(key);
      return Reflect.has(target, key);
    },
  };
}

// A proxy must hand out the value itself for a field that can never change.
function _readableByPart(target, key, value) {
  if (!isRecord(value) && !Array.isArray(value)) return false;
  const { writable, configurable } = Reflect.getOwnPropertyDescriptor(target, key) ?? {};
  return writable || configurable;
}

// The fields read are added to the part's set for as long as the part is not
// read as a whole; listing its keys reads it whole.
function _recordingFields(reads, key) {
  return _recordingReads(
    (name) => reads.get(key)?.add(name),
    () => reads.set(key, WHOLE),
  );
}

// A record's proxy: reading a field, asking whether it has one or what one
// is like reads that field; listing the keys reads the record whole.
function _recordingReads(field, whole) {
  return {
    get(target, name, receiver) {
      field(name);
      return Reflect.get(target, name, receiver);
    },
    has(target, name) {
      field(name);
      return Reflect.has(target, name);
    },
    getOwnPropertyDescriptor(target, name) {
      field(name);
      return Reflect.getOwnPropertyDescriptor(target, name);
    },
    ownKeys(target) {
      whole();
      return Reflect.ownKeys(target);
    },
  };
}

// The rows of a list read through it are recorded field by field; asking
// which indices it has, or what a property is like, reads the list whole.
// Each row is handed out as one proxy, so rows compare as the rows they are.
function _recordingList(reads, key, list) {
  const read = () => reads.get(key);
  const rows = new Map();
  const handler = {
    get(target, name, receiver) {
      const value = Reflect.get(target, name, receiver);
      const byRow = read();
      const index = byRow instanceof Map ? _index(name) : null;
      if (index === null) return value;
      if (!isRecord(value)) {
        byRow.set(index, WHOLE);
        return value;
      }
      if (!byRow.has(index)) byRow.set(index, new Set());
      let row = rows.get(index);
      if (row?.target !== value) rows.set(index, (row = { target: value, proxy: new Proxy(value, _recordingRow(read, index)) }));
      return row.proxy;
    },
    has(target, name) {
      if (_index(name) === null) reads.set(key, WHOLE);
      return Reflect.has(target, name);
    },
    getOwnPropertyDescriptor(target, name) {
      reads.set(key, WHOLE);
      return Reflect.getOwnPropertyDescriptor(target, name);
    },
    ownKeys(target) {
      reads.set(key, WHOLE);
      return Reflect.ownKeys(target);
    },
  };
  const proxy = new Proxy(list, handler);
  listTargets.set(proxy, { list, whole: () => reads.set(key, WHOLE) });
  return { target: list, proxy };
}

function _recordingRow(read, index) {
  return _recordingReads(
    (name) => {
      const fields = read() instanceof Map ? read().get(index) : WHOLE;
      if (fields instanceof Set) fields.add(name);
    },
    () => {
      if (read() instanceof Map) read().set(index, WHOLE);
    },
  );
}

function _index(name) {
  if (typeof name !== 'string') return null;
  const index = Number(name);
  return Number.isInteger(index) && index >= 0 && String(index) === name ? index : null;
}

const listTargets = new WeakMap();

// A list of the record as it is, for a composer that compares its rows
// itself (a cache keyed by row): the list counts as read whole.
export function wholeList(list) {
  const known = listTargets.get(list);
  if (!known) return list;
  known.whole();
  return known.list;
}

const _current = (record, key) => (Object.hasOwn(record, key) ? record[key] : ABSENT);

// A copy of a value as it is now, to be compared with it later. Whatever an
// `earlier` copy of it still holds is shared rather than copied again.
export function heldCopy(value, earlier) {
  if (earlier !== undefined && stillEqual(value, earlier)) return earlier;
  if (Array.isArray(value)) return value.map((item, i) => heldCopy(item, Array.isArray(earlier) ? earlier[i] : undefined));
  if (!isRecord(value)) return value;
  const copy = {};
  for (const key of Object.keys(value)) copy[key] = heldCopy(value[key], isRecord(earlier) ? earlier[key] : undefined);
  return copy;
}

export function stillEqual(value, held) {
  if (value === held) return true;
  if (Array.isArray(value)) return Array.isArray(held) && _equalLists(value, held);
  return isRecord(value) && isRecord(held) && _equalRecords(value, held);
}

function _equalLists(list, held) {
  if (list.length !== held.length) return false;
  for (let i = 0; i < list.length; i++) if (!stillEqual(list[i], held[i])) return false;
  return true;
}

function _equalRecords(record, held) {
  const keys = Object.keys(record);
  const heldKeys = Object.keys(held);
  if (keys.length !== heldKeys.length) return false;
  return keys.every((key, i) => (key === heldKeys[i] || Object.hasOwn(held, key)) && stillEqual(record[key], held[key]));
}
