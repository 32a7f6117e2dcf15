// The annotated location map inside a location's block. The drawing belongs
// to the map module, which registers it when the editor starts; the sheet
// only decides whether a map may print at all.
import { safeImageUrl } from './urls.js';

let drawPrintedMap = () => '';

export function setLocationMapDrawing(draw) {
  drawPrintedMap = draw;
}

// A map image that is not an embedded image or a web address never reaches the sheet.
export function locationMapHtml(loc) {
  if (!safeImageUrl(loc?.map?.imageUrl)) return '';
  return drawPrintedMap(loc);
}
