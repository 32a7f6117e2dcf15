// Logos and maps are stored as data URLs of up to megabytes. The preview
// shows each through a blob: URL made once, so that redrawing a section
// neither copies nor parses nor decodes the image again. The size its bytes
// give is kept beside it: the pages need not wait for the image to load to
// know how much room it takes. An image whose room is known without its
// bytes may wait until the pages are on screen, a blank standing in.

import { dataUrlParts } from '../model/data-url.js';
import { imageNaturalSize } from '../model/image-size.js';

// Beyond this many, addresses no element shows any more are let go.
const MAX_KEPT = 16;
const objectUrls = new Map(); // data URL → its blob: URL
const sizes = new Map(); // data URL → its size, when its bytes give one

function dataUrlBlob(dataUrl) {
  const { type, base64, payload } = dataUrlParts(dataUrl);
  if (!base64) return new Blob([decodeURIComponent(payload)], { type });
  const bytes = decodedBytes(payload);
  const size = imageNaturalSize(bytes);
  if (size) sizes.set(dataUrl, size);
  return new Blob([bytes], { type });
}

// The images of an opened document are decoded one after the other into the
// same buffer, which the Blob copies and which is let go a moment later:
// fresh megabytes for each photo cost more than the decoding does.
const SCRATCH_KEPT_MS = 1000;
let scratch = null;

function decodedBytes(base64) {
  const most = Math.ceil((base64.length * 3) / 4);
  if (!scratch || scratch.length < most) {
    scratch = new Uint8Array(most);
    setTimeout(() => (scratch = null), SCRATCH_KEPT_MS);
  }
  const { written } = scratch.setFromBase64(base64);
  return scratch.subarray(0, written);
}

// The size of an image displayImageUrl has shown, when its bytes gave one.
export function displayImageSize(url) {
  return sizes.get(url) ?? null;
}

// The address to show an image by: a kept blob: URL for a data URL, any
// other address as it is. A data URL that cannot be decoded is shown as it is.
export function displayImageUrl(url) {
  if (!url.startsWith('data:')) return url;
  const kept = keptAddress(url);
  if (kept) return kept;
  const objectUrl = madeAddress(url);
  if (objectUrls.size > MAX_KEPT && sweep === null) sweep = setTimeout(dropUnshown, 0);
  return objectUrl;
}

// A transparent pixel, where an image waits.
const WAITING_IMAGE = 'data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7';
const waiting = new Set(); // data URLs shown as WAITING_IMAGE until made

// As displayImageUrl, for an image whose room on the page does not depend on
// its bytes: a data URL not made yet waits for makeWaitingImages.
export function displayImageUrlWhenShown(url) {
  if (!url.startsWith('data:')) return url;
  const kept = keptAddress(url);
  if (kept) return kept;
  waiting.add(url);
  return WAITING_IMAGE;
}

export function hasWaitingImages() {
  return waiting.size > 0;
}

// Makes the addresses of the images that wait, one per task so that frames
// are drawn between them; the pass that shows them comes before any sweep.
export async function makeWaitingImages() {
  for (const url of waiting) {
    madeAddress(url);
    waiting.delete(url);
    await new Promise((resolve) => setTimeout(resolve));
  }
}

const undecodable = new Set();

function keptAddress(url) {
  if (undecodable.has(url)) return url;
  const kept = objectUrls.get(url);
  if (kept) {
    objectUrls.delete(url); // the most recently used go last
    objectUrls.set(url, kept);
  }
  return kept;
}

// One that cannot be decoded is shown as it is, and not tried again.
function madeAddress(url) {
  try {
    const objectUrl = URL.createObjectURL(dataUrlBlob(url));
    objectUrls.set(url, objectUrl);
    return objectUrl;
  } catch {
    undecodable.add(url);
    return url;
  }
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
