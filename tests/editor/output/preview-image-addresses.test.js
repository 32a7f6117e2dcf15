import assert from 'node:assert/strict';
import { test } from 'node:test';
import { resolveObjectURL } from 'node:buffer';
import {
  displayImageSize,
  displayImageUrl,
  displayImageUrlWhenShown,
  hasWaitingImages,
  makeWaitingImages,
} from '../../../editor/output/image-sources.js';

// The page's engine decodes Base64 with Uint8Array.fromBase64 and
// setFromBase64, refusing what is not Base64; node 20 has neither.
Uint8Array.fromBase64 ??= (text) => {
  if (!/^[A-Za-z0-9+/]*={0,2}$/.test(text) || text.length % 4 === 1) throw new SyntaxError('not Base64');
  return new Uint8Array(Buffer.from(text, 'base64'));
};
Uint8Array.prototype.setFromBase64 ??= function setFromBase64(text) {
  const bytes = Uint8Array.fromBase64(text);
  this.set(bytes);
  return { read: text.length, written: bytes.length };
};

const PNG_BYTES = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 1, 254, 255];
const pngDataUrl = `data:image/png;base64,${Buffer.from(PNG_BYTES).toString('base64')}`;

test('an embedded image is shown through one kept blob URL holding its bytes', async () => {
  const shown = displayImageUrl(pngDataUrl);
  assert.match(shown, /^blob:/);
  assert.equal(displayImageUrl(pngDataUrl), shown, 'the same image keeps its address');
  const blob = resolveObjectURL(shown);
  assert.equal(blob.type, 'image/png');
  assert.deepEqual([...new Uint8Array(await blob.arrayBuffer())], PNG_BYTES);
});

test('images decoded one after another in a pass each keep their own bytes', async () => {
  const longer = [...PNG_BYTES, 1, 2, 3, 4, 5, 6];
  const shorter = PNG_BYTES.slice(0, 9);
  const [first, second] = [longer, shorter].map((bytes) =>
    displayImageUrl(`data:image/png;base64,${Buffer.from(bytes).toString('base64')}`));
  assert.deepEqual([...new Uint8Array(await resolveObjectURL(first).arrayBuffer())], longer);
  assert.deepEqual([...new Uint8Array(await resolveObjectURL(second).arrayBuffer())], shorter);
});

test('an embedded image\'s size is kept beside its address when its bytes give it', () => {
  const header = Buffer.alloc(24);
  Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]).copy(header);
  header.write('IHDR', 12);
  header.writeUInt32BE(640, 16);
  header.writeUInt32BE(480, 20);
  const url = `data:image/png;base64,${header.toString('base64')}`;
  displayImageUrl(url);
  assert.deepEqual(displayImageSize(url), { width: 640, height: 480 });
  displayImageUrl(pngDataUrl);
  assert.equal(displayImageSize(pngDataUrl), null, 'a PNG cut short before its size');
  assert.equal(displayImageSize('https://example.com/logo.png'), null);
});

test('other addresses and undecodable data are shown as they are', () => {
  for (const url of ['https://example.com/logo.png', 'data:image/png;base64,%%%not base64']) {
    assert.equal(displayImageUrl(url), url);
  }
});

test('an SVG written as text decodes too', async () => {
  const svg = '<svg xmlns="http://www.w3.org/2000/svg"/>';
  const blob = resolveObjectURL(displayImageUrl(`data:image/svg+xml,${encodeURIComponent(svg)}`));
  assert.equal(await blob.text(), svg);
});

test('an image that may wait shows a blank until it is made, then its own kept address', async () => {
  const bytes = [...PNG_BYTES, 7, 7];
  const url = `data:image/png;base64,${Buffer.from(bytes).toString('base64')}`;
  const broken = 'data:image/png;base64,%%%not base64 either';
  const standIns = [url, broken].map(displayImageUrlWhenShown);
  assert.ok(standIns.every((standIn) => standIn.startsWith('data:image/gif;base64,')), 'a blank stands in for each');
  assert.equal(hasWaitingImages(), true);

  await makeWaitingImages();
  assert.equal(hasWaitingImages(), false);
  const shown = displayImageUrlWhenShown(url);
  assert.match(shown, /^blob:/);
  assert.equal(displayImageUrl(url), shown, 'either way the image has one address');
  assert.deepEqual([...new Uint8Array(await resolveObjectURL(shown).arrayBuffer())], bytes);
  assert.equal(displayImageUrlWhenShown(broken), broken, 'what cannot be decoded is shown as it is, and waits no more');
  assert.equal(hasWaitingImages(), false);
});

test('past the kept number, only images no element shows are let go, once the pass has drawn them', (t) => {
  t.mock.timers.enable({ apis: ['setTimeout'] });
  const shown = new Set();
  globalThis.document = { querySelector: (selector) => [...shown].some((url) => selector.includes(`"${url}"`)) || null };
  t.after(() => delete globalThis.document);
  const image = (n) => `data:image/svg+xml,${encodeURIComponent(`<svg xmlns="http://www.w3.org/2000/svg" id="n${n}"/>`)}`;
  const addresses = Array.from({ length: 24 }, (_, n) => displayImageUrl(image(n)));
  assert.ok(addresses.every((url) => resolveObjectURL(url)), 'all made in one pass are kept until it has drawn them');
  for (const n of [0, 1, 2, 20]) shown.add(addresses[n]);
  t.mock.timers.tick(0);
  const kept = addresses.filter((url) => resolveObjectURL(url));
  assert.ok([0, 1, 2, 20].every((n) => kept.includes(addresses[n])), 'the images on the page keep their addresses');
  assert.ok(kept.length <= 16 + 4 && kept.length < addresses.length, 'unshown old ones are let go');
  assert.equal(displayImageUrl(image(0)), addresses[0], 'a kept image keeps its address');
});
