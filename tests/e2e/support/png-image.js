// PNG files made on the spot: a plain colour with a share of random rows, so
// the file is as large as a photo of that size would be without shipping one.
import { crc32, deflateSync } from 'node:zlib';
import { randomBytes } from 'node:crypto';

function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body) >>> 0);
  return Buffer.concat([length, body, crc]);
}

// `noise` is the share of rows filled with random pixels, which do not compress.
export function pngImage(width, height, { rgb = [200, 210, 190], noise = 0 } = {}) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  const rowLength = 1 + width * 3;
  const plainRow = Buffer.alloc(rowLength);
  for (let x = 0; x < width; x++) plainRow.set(rgb, 1 + x * 3);
  const noisyRows = Math.round(height * noise);
  const rows = [];
  for (let y = 0; y < height; y++) {
    rows.push(y < noisyRows ? Buffer.concat([Buffer.alloc(1), randomBytes(rowLength - 1)]) : plainRow);
  }
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  return Buffer.concat([signature, chunk('IHDR', header), chunk('IDAT', deflateSync(Buffer.concat(rows))), chunk('IEND', Buffer.alloc(0))]);
}
