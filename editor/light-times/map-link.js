// Coordinates carried by a maps link, in the forms map services write them.
// A link that names a place only by words carries none.

const NUMBER = String.raw`(-?\d{1,3}(?:\.\d+)?)`;
const PAIR = new RegExp(String.raw`^\s*(?:loc:)?\s*${NUMBER}\s*,\s*${NUMBER}\s*$`);

// Most exact first: a place's own pin before the centre of the view.
const FORMS = [
  (link) => match(link, String.raw`!3d${NUMBER}!4d${NUMBER}`),
  (link) => pairParameter(link, ['q', 'query', 'll', 'destination', 'daddr', 'sll', 'center']),
  (link) => match(link, String.raw`[?&]mlat=${NUMBER}&mlon=${NUMBER}`),
  (link) => match(link, String.raw`#map=\d+(?:\.\d+)?/${NUMBER}/${NUMBER}`),
  (link) => match(link, String.raw`@${NUMBER},${NUMBER}`),
  (link) => match(link, String.raw`[?&]cp=${NUMBER}~${NUMBER}`),
  (link) => match(link, String.raw`^geo:${NUMBER},${NUMBER}`),
];

export function coordinatesInLink(link) {
  const text = String(link ?? '').trim();
  if (!text) return null;
  for (const form of FORMS) {
    const place = form(text);
    if (place) return place;
  }
  return null;
}

function match(link, pattern) {
  const found = new RegExp(pattern, 'i').exec(link);
  return found ? onEarth(found[1], found[2]) : null;
}

function pairParameter(link, names) {
  for (const name of names) {
    const found = new RegExp(String.raw`[?&]${name}=([^&#]*)`, 'i').exec(link);
    const pair = found && PAIR.exec(decodedParameter(found[1]));
    if (pair) return onEarth(pair[1], pair[2]);
  }
  return null;
}

function decodedParameter(value) {
  try {
    return decodeURIComponent(value.replace(/\+/g, ' '));
  } catch {
    return value;
  }
}

function onEarth(latText, lngText) {
  const [lat, lng] = [Number(latText), Number(lngText)];
  return Math.abs(lat) <= 90 && Math.abs(lng) <= 180 ? { lat, lng } : null;
}
