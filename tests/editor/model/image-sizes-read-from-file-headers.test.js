import assert from 'node:assert/strict';
import { test } from 'node:test';
import { imageNaturalSize } from '../../../editor/model/image-size.js';

const bytes = (...parts) => new Uint8Array(Buffer.concat(parts.map((part) => Buffer.from(part))));
const be16 = (n) => [n >> 8, n & 0xff];
const le16 = (n) => [n & 0xff, n >> 8];
const le24 = (n) => [n & 0xff, (n >> 8) & 0xff, n >> 16];

const png = (width, height) => {
  const header = Buffer.alloc(33);
  Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]).copy(header);
  header.write('IHDR', 12);
  header.writeUInt32BE(width, 16);
  header.writeUInt32BE(height, 20);
  return new Uint8Array(header);
};

// An Exif block (big-endian TIFF) with one entry: the orientation.
const exif = (orientation) => {
  const tiff = [0x4d, 0x4d, 0, 42, 0, 0, 0, 8, ...be16(1), ...be16(0x0112), ...be16(3), 0, 0, 0, 1, ...be16(orientation), 0, 0];
  const body = [...Buffer.from('Exif\0\0'), ...tiff];
  return [0xff, 0xe1, ...be16(body.length + 2), ...body];
};
const jpeg = (width, height, ...segments) =>
  bytes([0xff, 0xd8], ...segments, [0xff, 0xc0, ...be16(17), 8, ...be16(height), ...be16(width), 3]);
const app0 = [0xff, 0xe0, ...be16(16), ...Buffer.from('JFIF\0'), 1, 1, 0, 0, 1, 0, 1, 0, 0];
const huffman = [0xff, 0xc4, ...be16(4), 0, 0];

const riff = (chunk, data) => bytes('RIFF', [0, 0, 0, 0], 'WEBP', chunk, [0, 0, 0, 0], data);

test('the size of PNG, GIF, JPEG and WebP files is read from their first bytes', () => {
  const cases = [
    ['PNG', png(1200, 630), { width: 1200, height: 630 }],
    ['GIF', bytes('GIF89a', le16(320), le16(200)), { width: 320, height: 200 }],
    ['JPEG past its other segments', jpeg(4000, 3000, app0, huffman), { width: 4000, height: 3000 }],
    ['JPEG turned a quarter by Exif', jpeg(4000, 3000, exif(6)), { width: 3000, height: 4000 }],
    ['JPEG upright by Exif', jpeg(4000, 3000, exif(1)), { width: 4000, height: 3000 }],
    ['lossy WebP', riff('VP8 ', [0, 0, 0, 0x9d, 0x01, 0x2a, ...le16(800), ...le16(600)]), { width: 800, height: 600 }],
    ['lossless WebP', riff('VP8L', [0x2f, ...le24(((500 - 1) | ((250 - 1) << 14)) & 0xffffff), ((250 - 1) >> 10) & 0xf]), { width: 500, height: 250 }],
    ['extended WebP', riff('VP8X', [0, 0, 0, 0, ...le24(1919), ...le24(1079)]), { width: 1920, height: 1080 }],
  ];
  for (const [name, file, size] of cases) assert.deepEqual(imageNaturalSize(file), size, name);
});

test('bytes that do not give a size give null', () => {
  const cases = [
    ['SVG text', bytes('<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>')],
    ['PNG cut short', png(1200, 630).subarray(0, 20)],
    ['PNG of no width', png(0, 630)],
    ['JPEG without a frame', bytes([0xff, 0xd8], app0)],
    ['JPEG with a broken segment', bytes([0xff, 0xd8, 0x00, 0x00, 0x00, 0x00])],
    ['nothing', new Uint8Array(0)],
  ];
  for (const [name, file] of cases) assert.equal(imageNaturalSize(file), null, name);
});
