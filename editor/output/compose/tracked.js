// A composer reads only the record, so its section needs composing again only
// when a top-level part of the record it read last time has changed. The parts
// it reads are recorded while it runs; a part it skipped could only matter
// after a part it did read changed.

export function composeTracked(compose, data) {
  const reads = new Set();
  const html = compose(new Proxy(data, _recording(reads)));
  return { html, reads: [...reads], inputs: [...reads].map((key) => _serialised(data, key)) };
}

// `last` is what composeTracked returned for the same composer.
export function isCurrent(last, data) {
  return last.reads.every((key, i) => _serialised(data, key) === last.inputs[i]);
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

const _serialised = (data, key) => (Object.hasOwn(data, key) ? `=${JSON.stringify(data[key])}` : '');
