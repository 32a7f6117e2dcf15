// A data URL's media type and content: its bytes when it is Base64, else its
// text. Throws when the content cannot be decoded.
export function dataUrlContent(dataUrl) {
  const { type, base64, payload } = dataUrlParts(dataUrl);
  // The engine's own decoder: megabytes of a photo in a fraction of the time
  // a character-by-character copy takes.
  const content = base64 ? Uint8Array.fromBase64(payload) : decodeURIComponent(payload);
  return { type, content };
}

// A data URL's media type, whether its payload is Base64, and the payload as written.
export function dataUrlParts(dataUrl) {
  const comma = dataUrl.indexOf(',');
  const meta = dataUrl.slice(5, comma);
  return { type: meta.split(';')[0], base64: meta.endsWith(';base64'), payload: dataUrl.slice(comma + 1) };
}
