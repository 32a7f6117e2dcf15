// Taking an image into a map: from the picker, a drop or the clipboard. The
// image is stored as read, at full resolution; a new image keeps the
// annotations already drawn.
import { lmState, makeActive } from './editor-state.js';
import { lmFindLoc, mapServices } from './services.js';
import { commitMap } from './map-actions.js';
import { dataUrlContent } from '../../model/data-url.js';

export const NOT_AN_IMAGE = "That doesn't look like an image file.";

export function isImageFile(file) {
  return typeof file?.type === 'string' && file.type.startsWith('image/');
}

function _readDataUrl(file) {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(reader.result);
    reader.onerror = () => reject(reader.error);
    reader.readAsDataURL(file);
  });
}

async function _naturalSize(dataUrl) {
  const image = new Image();
  image.src = dataUrl;
  await image.decode();
  return { width: image.naturalWidth, height: image.naturalHeight };
}

// An image that cannot be read or decoded changes nothing and says nothing.
export async function lmIngestImageFile(file, dayId, locId) {
  const { toast } = mapServices();
  if (!isImageFile(file)) {
    toast(NOT_AN_IMAGE);
    return;
  }
  let dataUrl;
  let size;
  try {
    dataUrl = await _readDataUrl(file);
    size = await _naturalSize(dataUrl);
  } catch (err) {
    console.warn('map image not decoded', err);
    return;
  }
  const loc = lmFindLoc(dayId, locId);
  if (!loc) return;
  Object.assign(loc.map, { imageUrl: dataUrl, imageWidth: size.width, imageHeight: size.height });
  lmState.openByLoc.set(locId, true);
  makeActive(locId);
  commitMap(locId);
  toast(`Map image loaded (${size.width}×${size.height})`);
}

// The first clipboard item that is an image and yields a file, or null.
export function pastedImageFile(clipboardData) {
  for (const item of clipboardData?.items ?? []) {
    if (!item.type.startsWith('image/')) continue;
    const file = item.getAsFile();
    if (file) return file;
  }
  return null;
}

// A data URL as a file, as if it had been picked.
export function dataUrlFile(dataUrl, name) {
  const { type, content } = dataUrlContent(dataUrl);
  return new File([content], name, { type });
}

export function wireDropzone(dropzone, picker, dayId, locId) {
  Object.assign(dropzone.dataset, { dayId, locId });
  dropzone.addEventListener('click', () => picker.click());
  picker.addEventListener('change', () => {
    const [file] = picker.files;
    picker.value = '';
    if (file) lmIngestImageFile(file, dayId, locId);
  });
}

// Files dropped from the file manager on a map's dropzone: the first one is
// taken, and refused there when it is not an image.
export const mapDropReceiver = Object.freeze({
  accepts: (point) => dropzoneAt(point) !== null,
  dragOver: (over, point) => {
    const under = over ? dropzoneAt(point) : null;
    for (const dropzone of document.querySelectorAll('.lm-dropzone')) dropzone.classList.toggle('drag-over', dropzone === under);
  },
  take: (files, point) => {
    const { dayId, locId } = dropzoneAt(point)?.dataset ?? {};
    if (dayId && locId) lmIngestImageFile(files[0], dayId, locId);
  },
});

function dropzoneAt({ x, y }) {
  return document.elementFromPoint(x, y)?.closest('.lm-dropzone') ?? null;
}
