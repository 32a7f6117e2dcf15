// Logos and maps are stored as data URLs of up to megabytes. The preview
// shows each through a blob: URL made once, so that redrawing a section
// neither copies nor parses nor decodes the image again. The size its bytes
// give is kept beside it: the pages need not wait for the image to load to
// know how much room it takes.

import { dataUrlContent } from '../model/data-url.js';
import { imageNaturalSize } from '../model/image-size.js';

// Beyond this many, addresses no element shows any more are let go.
const MAX_KEPT = 16;
const objectUrls = new Map(); // data URL → its blob: URL
const sizes = new Map(); // data URL → its size, when its bytes give one

function dataUrlBlob(dataUrl) {
  const { type, content } = dataUrlContent(dataUrl);
  if (typeof content !== 'string') {
    const size = imageNaturalSize(content);
    if (size) sizes.set(dataUrl, size);
  }
  return new Blob([content], { type });
}

// The size of an image displayImageUrl has shown, when its bytes gave one.
export function displayImageSize(url) {
  return sizes.get(url) ?? null;
}

// The address to show an image by: a kept blob: URL for a data URL, any
// other address as it is. A data URL that cannot be decoded is shown as it is.
export function displayImageUrl(url) {
  if (!url.startsWith('data:')) return url;
  const kept = objectUrls.get(url);
  if (kept) {
    objectUrls.delete(url); // the most recently used go last
    objectUrls.set(url, kept);
    return kept;
  }
  let objectUrl;
  try {
    objectUrl = URL.createObjectURL(dataUrlBlob(url));
  } catch {
    return url;
  }
  objectUrls.set(url, objectUrl);
  if (objectUrls.size > MAX_KEPT && sweep === null) sweep = setTimeout(dropUnshown, 0);
  return objectUrl;
}

let sweep = null;

// Runs after the pass that made the addresses has put them on the page: an
// address still shown there is kept whatever its age, or the image would
// break when its section is laid out again.
function dropUnshown() {
  sweep = null;
  for (const [dataUrl, objectUrl] of objectUrls) {
    if (objectUrls.size <= MAX_KEPT) return;
    if (document.querySelector(`[src="${objectUrl}"], [href="${objectUrl}"]`)) continue;
    objectUrls.delete(dataUrl);
    sizes.delete(dataUrl);
    URL.revokeObjectURL(objectUrl);
  }
}
