// A composer reads only the record, so its section needs composing again only
// when a top-level part of the record it read last time has changed. The parts
// it reads are recorded while it runs; a part it skipped could only matter
// after a part it did read changed.
//
// What a part held is kept as a copy of its lists and records that shares
// their texts: texts never change in place, so comparing them is comparing
// references, however many megabytes an image's data URL runs to.
import { isRecord } from '../../model/record.js';

const ABSENT = Symbol('absent');

// One pass over the sections of a record. A copy found equal to its part
// serves as the pass's copy of that part, and sections composed in the pass
// share the pass's copies: every section keeps the same copy of a part that
// does not change, which is compared with the record once a pass, and only
// a part that changed is copied again, sharing what its earlier copy still
// holds: a keystroke in one row copies that row alone.
export function trackingPass(data) {
  return { data, copies: new Map(), verdicts: new Map(), outdated: new Map() };
}

export function composeTracked(compose, pass) {
  const reads = new Set();
  const composed = compose(new Proxy(pass.data, _recording(reads)));
  return { composed, inputs: new Map([...reads].map((key) => [key, _copyIn(pass, key)])) };
}

// `last` is what composeTracked returned for the same composer.
export function isCurrent(last, pass) {
  for (const [key, held] of last.inputs) {
    if (!_stillHolds(pass, key, held)) return false;
  }
  return true;
}

function _copyIn(pass, key) {
  if (!pass.copies.has(key)) pass.copies.set(key, heldCopy(_current(pass.data, key), pass.outdated.get(key)));
  return pass.copies.get(key);
}

// Only a copy is one part's alone: a text or number may be held for several.
function _stillHolds(pass, key, held) {
  if (typeof held !== 'object' || held === null) return _current(pass.data, key) === held;
  if (!pass.verdicts.has(held)) {
    const equal = stillEqual(_current(pass.data, key), held);
    pass.verdicts.set(held, equal);
    if (equal) pass.copies.set(key, held);
    else pass.outdated.set(key, held);
  }
  return pass.verdicts.get(held);
}

function _recording(reads) {
  return {
    get(target, key, receiver) {
      reads.add(key);
      return Reflect.get(target, key, receiver);
    },
    has(target, key) {
      reads.add(key);
      return Reflect.has(target, key);
    },
  };
}

const _current = (data, key) => (Object.hasOwn(data, key) ? data[key] : ABSENT);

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
