// PDF bytes as the host sends them (a list of numbers) and as the e-mail
// attachment needs them (a data URL).
const BASE64_CHUNK = 32768;

export function _toUint8(result) {
  if (Array.isArray(result)) return Uint8Array.from(result);
  if (result instanceof Uint8Array) return result;
  if (ArrayBuffer.isView(result)) return new Uint8Array(result.buffer, result.byteOffset, result.byteLength);
  if (result !== null && typeof result === 'object' && typeof result.byteLength === 'number') return new Uint8Array(result);
  return null;
}

// Converted a chunk at a time: one call over a large file exhausts the stack.
export function pdfBytesToDataUrl(bytes) {
  const data = _toUint8(bytes);
  if (!data?.length) return null;
  let binary = '';
  for (let start = 0; start < data.length; start += BASE64_CHUNK) {
    binary += String.fromCharCode.apply(null, data.subarray(start, start + BASE64_CHUNK));
  }
  return `data:application/pdf;base64,${btoa(binary)}`;
}
