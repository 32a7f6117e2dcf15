// The annotated location map inside a location's block.
import { lmLocationMapPdfSvg } from '../location-map/printed-map.js';
import { safeImageUrl } from './urls.js';

// A map image that is not an embedded image or a web address never reaches the sheet.
export function locationMapHtml(loc) {
  if (!safeImageUrl(loc?.map?.imageUrl)) return '';
  return lmLocationMapPdfSvg(loc);
}
