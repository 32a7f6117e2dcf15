// Records as the store keeps them. A large image (a logo, a map photo) runs
// to megabytes as a data URL; it is stored once under a key of its own and
// the record's text names that key, so saving a record after an edit makes
// text in proportion to the record, not to its images, and a sheet slot, the
// legacy slot, the app record and a library entry holding one image share
// one stored copy. The host drops an image key no other value names any more
// when it next opens the store.

import { kv } from './kv-store.js';
import { newId } from './ids.js';
import { on, EDITOR_EVENTS } from './events.js';

export const IMAGE_KEY_PREFIX = 'callsheet_image_v1_';
// What a stored text puts in place of an image: this mark and the image's key.
// A text of the record's own that begins with the mark carries it twice.
export const IMAGE_MARK = 'tessaryn-stored-image:';
const IMAGE_MIN_LENGTH = 16 * 1024;

// Each image in the store, to the key holding it: those stored when the
// page loaded and those any window has stored since. The engine keys a map
// by a string's content, so a copy of an image (the same document opened in
// two windows) finds its key too.
let imageKeys = null;

function knownImages() {
  if (imageKeys === null) {
    imageKeys = new Map();
    for (const key of kv.keys()) noteImage(key);
    on(EDITOR_EVENTS.storeChanged, ({ key }) => noteImage(key));
  }
  return imageKeys;
}

function noteImage(key) {
  if (!key.startsWith(IMAGE_KEY_PREFIX)) return;
  const image = kv.getItem(key);
  if (image !== null) imageKeys.set(image, key);
}

export function storedText(value) {
  return JSON.stringify(value, (_key, field) => (typeof field === 'string' ? storedString(field) : field));
}

// Throws when the text is not JSON. An image whose key is missing reads as
// no image, and says so.
export function parseStored(text) {
  return JSON.parse(text, (_key, field) => (typeof field === 'string' ? readString(field) : field));
}

function storedString(text) {
  if (text.startsWith(IMAGE_MARK)) return IMAGE_MARK + text;
  if (text.length < IMAGE_MIN_LENGTH || !text.startsWith('data:')) return text;
  return IMAGE_MARK + imageKey(text);
}

function readString(text) {
  if (!text.startsWith(IMAGE_MARK)) return text;
  const named = text.slice(IMAGE_MARK.length);
  if (named.startsWith(IMAGE_MARK)) return named;
  const image = kv.getItem(named);
  if (image === null) {
    console.warn(`[store] the image ${named} is missing`);
    return '';
  }
  return image;
}

// The key is checked against the store each time: another window may have
// removed it (a sign-out's wipe), and then the image is stored again.
function imageKey(image) {
  const known = knownImages().get(image);
  if (known !== undefined && kv.getItem(known) === image) return known;
  const key = newId(IMAGE_KEY_PREFIX, 8);
  kv.setItem(key, image);
  imageKeys.set(image, key);
  return key;
}
