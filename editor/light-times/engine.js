// What the lazily loaded light-times script offers the editor: the towns an
// address names and the light times at a place, with the libraries and the
// gazetteer it was built with handed in.
import { readGazetteer, townsInAddress } from './towns.js';
import { lightTimes } from './light-times.js';

export function lightTimesEngine({ sun, zoneAt, gazetteerText }) {
  let gazetteer = null;
  return {
    townsIn(address) {
      gazetteer ??= readGazetteer(gazetteerText);
      return townsInAddress(address, gazetteer);
    },
    // { zone, times } for a { year, month, day } at a { lat, lng }.
    at(date, place) {
      const zone = zoneAt(place.lat, place.lng);
      return { zone, times: lightTimes(date, place, zone, sun) };
    },
  };
}
