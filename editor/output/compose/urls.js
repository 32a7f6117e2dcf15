// Producer-supplied addresses become live only when they are plain web
// addresses or embedded images; anything else (javascript:, file:, …) must
// never reach an href or src.

export function safeLinkUrl(value) {
  const text = String(value ?? '').trim();
  return /^https?:\/\/[^\s]+$/i.test(text) ? text : null;
}

export function safeImageUrl(value) {
  const text = String(value ?? '').trim();
  if (/^data:image\/[a-z0-9.+-]+[;,]/i.test(text)) return text;
  return safeLinkUrl(text);
}

// How the composed sheet refers to an image. The live preview shows embedded
// images through blob: URLs (see ../image-sources.js), and knows the size of
// those whose bytes give it; the text itself keeps the stored address.
const asStored = (url) => url;
let imageAddress = asStored;
let imageAddressWhenShown = asStored;
let imageSizeOf = () => null;

// `whenShown` resolves the address of an image whose room on the page does
// not depend on its bytes, and may give a stand-in until the pages show.
export function useImageAddresses({ resolve = asStored, whenShown = resolve, sizeOf = () => null } = {}) {
  imageAddress = resolve;
  imageAddressWhenShown = whenShown;
  imageSizeOf = sizeOf;
}

export function imageSource(value) {
  const url = safeImageUrl(value);
  return url && imageAddress(url);
}

// As imageSource, for an image drawn into a box of its own size (a location's map).
export function imageSourceWhenShown(value) {
  const url = safeImageUrl(value);
  return url && imageAddressWhenShown(url);
}

// { width, height } of an image imageSource has shown, or null.
export function imageSize(value) {
  const url = safeImageUrl(value);
  return url && imageSizeOf(url);
}
