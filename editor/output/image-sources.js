// Logos and maps are stored as data URLs of up to megabytes. The preview
// shows each through a blob: URL made once, so that redrawing a section
// neither copies nor parses nor decodes the image again.

const MAX_KEPT = 16;
const objectUrls = new Map();

function dataUrlBlob(dataUrl) {
  const comma = dataUrl.indexOf(',');
  const meta = dataUrl.slice(5, comma);
  const payload = dataUrl.slice(comma + 1);
  const type = meta.split(';')[0];
  if (!meta.endsWith(';base64')) return new Blob([decodeURIComponent(payload)], { type });
  const binary = atob(payload);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return new Blob([bytes], { type });
}

// The address to show an image by: a kept blob: URL for a data URL, any
// other address as it is. A data URL that cannot be decoded is shown as it is.
export function displayImageUrl(url) {
  if (!url.startsWith('data:')) return url;
  if (objectUrls.has(url)) return objectUrls.get(url);
  let objectUrl;
  try {
    objectUrl = URL.createObjectURL(dataUrlBlob(url));
  } catch {
    return url;
  }
  objectUrls.set(url, objectUrl);
  if (objectUrls.size > MAX_KEPT) {
    const [oldest, oldestUrl] = objectUrls.entries().next().value;
    objectUrls.delete(oldest);
    URL.revokeObjectURL(oldestUrl);
  }
  return objectUrl;
}
