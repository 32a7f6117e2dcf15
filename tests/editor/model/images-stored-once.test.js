import assert from 'node:assert/strict';
import { test } from 'node:test';
import { hostBackend, kv, later, useBackend } from '../../../editor/model/kv-store.js';
import { IMAGE_KEY_PREFIX, IMAGE_MARK, parseStored, storedText } from '../../../editor/model/stored-images.js';

const image = (fill) => `data:image/png;base64,${fill.repeat(40_000)}`;

function readBatch(text) {
  const cut = text.indexOf('\n');
  const { ops, lengths } = JSON.parse(text.slice(0, cut));
  let at = cut + 1;
  return { ops, values: lengths.map((length) => text.slice(at, (at += length))) };
}

function hostRecorder() {
  const sent = [];
  const backend = hostBackend({}, (text) => sent.push(readBatch(text)), { pageId: 'p' });
  useBackend(backend);
  return { backend, sent };
}

const imageKeys = () => kv.keys().filter((key) => key.startsWith(IMAGE_KEY_PREFIX));

test('a record’s large images are stored once, named in its text, and read back whole', () => {
  hostRecorder();
  const logo = image('L');
  const record = {
    brand: { logo, note: `${IMAGE_MARK}typed by hand`, small: 'data:image/png;base64,AAAA' },
    location: [{ map: { imageUrl: image('M') } }, { map: { imageUrl: `${logo}` } }],
  };
  const text = storedText(record);
  const library = storedText({ id: 'l_1', map: { imageUrl: logo } });

  assert.ok(text.length < 1000, `the text holds no image (${text.length} characters)`);
  assert.equal(imageKeys().length, 2, 'one key per distinct image, shared by every value holding it');
  assert.deepEqual(parseStored(text), record);
  assert.deepEqual(parseStored(library), { id: 'l_1', map: { imageUrl: logo } });
});

test('an image whose key another window removed is stored again; a missing one reads as no image', () => {
  hostRecorder();
  const logo = image('R');
  const first = storedText({ logo });
  const [key] = imageKeys();
  kv.removeItem(key);
  const second = storedText({ logo });
  assert.equal(parseStored(second).logo, logo);
  assert.equal(parseStored(first).logo, '', 'the first text names the removed key');
});

test('the images a record names reach the host before the record, in the same batch', () => {
  const { backend, sent } = hostRecorder();
  const record = { title: 'Quay', logo: image('B') };
  backend.setItem('cs_cs_1', 'draft');
  backend.setItemLater('cs_cs_1', later(() => storedText(record)));
  backend.flush();
  assert.equal(sent.length, 1);
  const [{ ops, values }] = sent;
  assert.deepEqual(ops.map(([key]) => key.startsWith(IMAGE_KEY_PREFIX) ? 'image' : key), ['image', 'cs_cs_1']);
  assert.equal(values[ops[0][1]], record.logo);
  assert.ok(values[ops[1][1]].includes(ops[0][0]), 'the record names the image’s key');
});
