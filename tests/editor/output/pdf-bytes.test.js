import { test } from 'node:test';
import assert from 'node:assert/strict';
import { _toUint8, pdfBytesToDataUrl } from '../../../editor/output/pdf-bytes.js';

test('host byte results become byte arrays; anything else gives nothing', () => {
  const bytes = new Uint8Array([37, 80, 68, 70]);
  assert.equal(_toUint8(bytes), bytes);
  assert.deepEqual(_toUint8([37, 80, 68, 70]), bytes);
  assert.deepEqual(_toUint8(bytes.buffer), bytes);
  assert.deepEqual(_toUint8(new DataView(bytes.buffer, 1, 2)), new Uint8Array([80, 68]));
  for (const other of [null, undefined, '%PDF', 42, {}, { byteLength: '4' }]) {
    assert.equal(_toUint8(other), null, String(other));
  }
});

test('PDF bytes become a data URL, large files included', () => {
  assert.equal(pdfBytesToDataUrl([37, 80, 68, 70]), 'data:application/pdf;base64,JVBERg==');
  // Larger than one conversion chunk and not a multiple of it.
  const large = Uint8Array.from({ length: 100_003 }, (_, i) => (i * 31) % 256);
  const url = pdfBytesToDataUrl(large);
  const prefix = 'data:application/pdf;base64,';
  assert.ok(url.startsWith(prefix));
  assert.deepEqual(new Uint8Array(Buffer.from(url.slice(prefix.length), 'base64')), large);
  for (const nothing of [null, undefined, [], new Uint8Array()]) assert.equal(pdfBytesToDataUrl(nothing), null);
});
