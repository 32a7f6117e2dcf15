// A location's annotated map as it prints in the location's block: the image
// at its natural size in the SVG's own units, letterboxed into a fixed frame.
import { ensureLocationMap } from '../../model/record.js';
import { imageSourceWhenShown } from '../compose/urls.js';
import { lmAnnoToSvg } from './drawing.js';
import { lmNumber } from './annotations.js';
import { el } from './svg.js';

export function lmLocationMapPdfSvg(loc) {
  if (!loc) return '';
  const { map } = ensureLocationMap(loc);
  const width = lmNumber(map.imageWidth);
  const height = lmNumber(map.imageHeight);
  const href = map.imageUrl && imageSourceWhenShown(map.imageUrl);
  if (!href || width <= 0 || height <= 0) return '';
  const image = el('image', { href, width, height, preserveAspectRatio: 'none' });
  const annotations = map.annotations.map((a) => lmAnnoToSvg(a, loc, true)).join('');
  const svg = el(
    'svg',
    {
      xmlns: 'http://www.w3.org/2000/svg',
      viewBox: `0 0 ${width} ${height}`,
      preserveAspectRatio: 'xMidYMid meet',
      width: '100%',
      height: '100%',
    },
    image + annotations,
  );
  return `<div class="pdf-location-map">${svg}</div>`;
}
