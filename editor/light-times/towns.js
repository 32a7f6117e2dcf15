// The offline gazetteer of towns and the choice of the towns an address names.
//
// The gazetteer's text is made at build time: one line per region ("AU\tNew
// South Wales"), an empty line, then one line per town: the name's folded
// form (foldedWords) when that is not its plain lower case, else nothing,
// then "Bondi Beach\t<region line number>\t-33.89\t151.28\t11733".
// Only the names are indexed on reading; a town's other fields are read when
// an address names it.

const LONGEST_NAME_WORDS = 4;
const OFFERED = 5;

export function readGazetteer(text) {
  const [regionBlock, townBlock] = text.split('\n\n');
  const countryNames = new Intl.DisplayNames(['en'], { type: 'region' });
  const regions = regionBlock.split('\n').map((line) => {
    const [country, region] = line.split('\t');
    return { region, country: countryNames.of(country) ?? country };
  });
  const lines = townBlock.split('\n');
  const byName = new Map();
  for (let i = 0; i < lines.length; i++) {
    const key = nameKey(lines[i]);
    if (!key) continue;
    const known = byName.get(key);
    if (known) known.push(i);
    else byName.set(key, [i]);
  }
  const towns = new Map();
  const town = (i) => {
    if (!towns.has(i)) towns.set(i, readTown(lines[i], regions));
    return towns.get(i);
  };
  return { named: (key) => (byName.get(key) ?? []).map(town) };
}

export function gazetteerLine({ name, regionIndex, lat, lng, population }) {
  const key = foldedWords(name).join(' ');
  return [key === name.toLowerCase() ? '' : key, name, regionIndex, lat, lng, population].join('\t');
}

function nameKey(line) {
  const tab = line.indexOf('\t');
  if (tab < 0) return '';
  return tab > 0 ? line.slice(0, tab) : line.slice(1, line.indexOf('\t', 1)).toLowerCase();
}

function readTown(line, regions) {
  const [, name, regionIndex, lat, lng, population] = line.split('\t');
  const { region, country } = regions[Number(regionIndex)];
  return { name, region, country, lat: Number(lat), lng: Number(lng), population: Number(population) };
}

// The towns an address may mean, best first: a town whose region or country
// the address also names, then one named outside the first comma-separated
// part (where the street usually is), then the longer name, then the larger
// town. `sure` says whether the first one stands alone in that order.
export function townsInAddress(address, gazetteer) {
  const text = foldedWords(address).join(' ');
  const found = new Map();
  String(address ?? '')
    .split(',')
    .forEach((part, partIndex) => {
      for (const phrase of phrases(foldedWords(part))) {
        for (const town of gazetteer.named(phrase.key)) {
          const rank = [mentions(text, town), partIndex > 0 ? 1 : 0, phrase.words];
          const earlier = found.get(town);
          if (!earlier || compareRanks(rank, earlier) > 0) found.set(town, rank);
        }
      }
    });
  const ranked = [...found].sort(([a, rankA], [b, rankB]) => compareRanks(rankB, rankA) || b.population - a.population);
  const sure = ranked.length === 1 || (ranked.length > 1 && compareRanks(ranked[0][1], ranked[1][1]) > 0);
  return { towns: ranked.slice(0, OFFERED).map(([town]) => town), sure };
}

// "Bondi Beach, New South Wales, Australia"
export function townLabel(town) {
  return [town.name, town.region, town.country].filter(Boolean).join(', ');
}

function mentions(text, town) {
  return [town.region, town.country].some((name) => name && containsPhrase(text, foldedWords(name).join(' '))) ? 1 : 0;
}

function containsPhrase(text, phrase) {
  return ` ${text} `.includes(` ${phrase} `);
}

function* phrases(words) {
  for (let start = 0; start < words.length; start++) {
    for (let count = 1; count <= LONGEST_NAME_WORDS && start + count <= words.length; count++) {
      yield { key: words.slice(start, start + count).join(' '), words: count };
    }
  }
}

function compareRanks(a, b) {
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return a[i] - b[i];
  return 0;
}

const UNDECOMPOSED = { ø: 'o', æ: 'ae', œ: 'oe', ß: 'ss', ł: 'l', đ: 'd', ð: 'd', þ: 'th', ı: 'i' };
const NOT_ASCII = /[^\x00-\x7f]/;
const NOT_A_LETTER = /[^a-z\p{L}]+/u;

// Lower case, without accents, split into words of letters; numbers (house
// numbers, postcodes) are left out.
export function foldedWords(text) {
  let lower = String(text ?? '').toLowerCase();
  if (NOT_ASCII.test(lower)) {
    lower = lower
      .normalize('NFD')
      .replace(/\p{M}/gu, '')
      .replace(/[øæœßłđðþı]/g, (letter) => UNDECOMPOSED[letter]);
  }
  return lower
    .replace(/['’]/g, '')
    .split(NOT_A_LETTER)
    .filter((word) => word.length > 1);
}
