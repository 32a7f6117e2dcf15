// A data URL's media type and content: its bytes when it is Base64, else its
// text. Throws when the content cannot be decoded.
export function dataUrlContent(dataUrl) {
  const comma = dataUrl.indexOf(',');
  const meta = dataUrl.slice(5, comma);
  const payload = dataUrl.slice(comma + 1);
  const type = meta.split(';')[0];
  // The engine's own decoder: megabytes of a photo in a fraction of the time
  // a character-by-character copy takes.
  const content = meta.endsWith(';base64') ? Uint8Array.fromBase64(payload) : decodeURIComponent(payload);
  return { type, content };
}
