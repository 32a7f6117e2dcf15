// An image's size read from the first bytes of its file, as the engine will
// show it (a JPEG turned by its Exif orientation comes out turned), for PNG,
// GIF, JPEG and WebP. Null for any other kind, or bytes that do not say.

export function imageNaturalSize(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  try {
    return _positive(_pngSize(view) ?? _gifSize(view) ?? _webpSize(view) ?? _jpegSize(view));
  } catch {
    return null; // cut short: a field lies past the end
  }
}

function _positive(size) {
  return size && size.width > 0 && size.height > 0 ? size : null;
}

function _startsWith(view, offset, ascii) {
  if (view.byteLength < offset + ascii.length) return false;
  return [...ascii].every((char, i) => view.getUint8(offset + i) === char.charCodeAt(0));
}

function _pngSize(view) {
  if (!_startsWith(view, 0, '\x89PNG\r\n\x1a\n') || !_startsWith(view, 12, 'IHDR')) return null;
  return { width: view.getUint32(16), height: view.getUint32(20) };
}

function _gifSize(view) {
  if (!_startsWith(view, 0, 'GIF87a') && !_startsWith(view, 0, 'GIF89a')) return null;
  return { width: view.getUint16(6, true), height: view.getUint16(8, true) };
}

function _webpSize(view) {
  if (!_startsWith(view, 0, 'RIFF') || !_startsWith(view, 8, 'WEBP')) return null;
  if (_startsWith(view, 12, 'VP8 ')) {
    return { width: view.getUint16(26, true) & 0x3fff, height: view.getUint16(28, true) & 0x3fff };
  }
  if (_startsWith(view, 12, 'VP8L')) {
    const bits = view.getUint32(21, true);
    return { width: (bits & 0x3fff) + 1, height: ((bits >>> 14) & 0x3fff) + 1 };
  }
  if (_startsWith(view, 12, 'VP8X')) {
    return { width: _uint24(view, 24) + 1, height: _uint24(view, 27) + 1 };
  }
  return null;
}

function _uint24(view, offset) {
  return view.getUint8(offset) | (view.getUint8(offset + 1) << 8) | (view.getUint8(offset + 2) << 16);
}

// Start-of-frame markers: every SOFn but DHT (C4), JPG (C8) and DAC (CC).
const _isFrameStart = (marker) => marker >= 0xc0 && marker <= 0xcf && ![0xc4, 0xc8, 0xcc].includes(marker);

function _jpegSize(view) {
  if (view.getUint16(0) !== 0xffd8) return null;
  let turned = false;
  for (let offset = 2; offset + 4 <= view.byteLength; ) {
    if (view.getUint8(offset) !== 0xff) return null;
    const marker = view.getUint8(offset + 1);
    if (marker === 0xff) {
      offset += 1; // fill byte
      continue;
    }
    const length = view.getUint16(offset + 2);
    if (marker === 0xe1) turned ||= _exifTurnsSideways(view, offset + 4, length - 2);
    if (_isFrameStart(marker)) {
      const height = view.getUint16(offset + 5);
      const width = view.getUint16(offset + 7);
      return turned ? { width: height, height: width } : { width, height };
    }
    offset += 2 + length;
  }
  return null;
}

// Orientations 5 to 8 turn the picture a quarter.
function _exifTurnsSideways(view, start, length) {
  if (!_startsWith(view, start, 'Exif\0\0')) return false;
  const tiff = start + 6;
  const little = view.getUint16(tiff) === 0x4949;
  const firstDirectory = tiff + view.getUint32(tiff + 4, little);
  const entries = view.getUint16(firstDirectory, little);
  for (let i = 0; i < entries; i++) {
    const entry = firstDirectory + 2 + i * 12;
    if (entry + 12 > start + length) return false;
    if (view.getUint16(entry, little) === 0x0112) return view.getUint16(entry + 8, little) >= 5;
  }
  return false;
}
