import assert from 'node:assert/strict';
import { test } from 'node:test';
import { resolveObjectURL } from 'node:buffer';
import { displayImageUrl } from '../../../editor/output/image-sources.js';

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
