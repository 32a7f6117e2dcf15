// The sheet's nine sections in sheet order. Each composer reads only the
// record, so only the sections whose inputs changed are composed again.
import { sectionEnabled } from '../../model/accessors.js';
import { composeAccommodation } from './accommodation.js';
import { composeCast } from './cast.js';
import { composeCatering } from './catering.js';
import { composeCrew } from './crew.js';
import { composeEquipment } from './equipment.js';
import { composeFlights } from './flights.js';
import { composeInvoicing } from './invoicing.js';
import { composeLocations } from './locations.js';
import { composeProduction } from './production.js';
import { composeTracked, isCurrent, trackingPass } from './tracked.js';
import { sectionMarkup, sectionParts } from './section-parts.js';

// flag: the section switch that shows it; null for the sections always shown.
export const PDF_TAB_DEFS = Object.freeze(
  [
    { section: 1, label: 'Production', flag: null },
    { section: 2, label: 'Crew + Calltimes', flag: null },
    { section: 3, label: 'Location', flag: null },
    { section: 4, label: 'Cast', flag: 'cast' },
    { section: 5, label: 'Catering', flag: 'catering' },
    { section: 6, label: 'Equipment & Departments', flag: 'equipment' },
    { section: 7, label: 'Invoicing', flag: 'invoicing' },
    { section: 8, label: 'Accommodation', flag: 'accommodation' },
    { section: 9, label: 'Flights', flag: 'flights' },
  ].map(Object.freeze),
);

export const SECTION_COMPOSERS = Object.freeze([
  { id: 'page1', compose: composeProduction },
  { id: 'page2', compose: composeCrew },
  { id: 'page3', compose: composeLocations },
  { id: 'page4', compose: composeCast },
  { id: 'page5', compose: composeCatering },
  { id: 'page6', compose: composeEquipment },
  { id: 'page7', compose: composeInvoicing },
  { id: 'page8', compose: composeAccommodation },
  { id: 'page9', compose: composeFlights },
]);

// `last` is the result of the previous call, whose unchanged sections are
// kept as they are; `changed`, when known, what changed in `data` since
// (see trackingPass). A section is { id, html, parts, inputs }.
export function composeSections(data, last = [], changed = null) {
  const pass = trackingPass(data, last, changed);
  return SECTION_COMPOSERS.map(({ id, compose }, i) =>
    last[i] && isCurrent(last[i], pass) ? last[i] : _composeSection(id, compose, pass),
  );
}

// The markup is joined only when asked for: a keystroke that changed a few
// rows patches those rows from the parts.
function _composeSection(id, compose, pass) {
  const { composed, inputs } = composeTracked(compose, pass);
  const parts = sectionParts(composed);
  let html = null;
  return {
    id,
    parts,
    inputs,
    get html() {
      html ??= sectionMarkup(parts);
      return html;
    },
  };
}

// The preview's tab strip: shown sections only, numbered by position.
export function pdfTabsModel(data) {
  return PDF_TAB_DEFS.filter(({ flag }) => flag === null || sectionEnabled(flag, data)).map(
    ({ section, label }, i) => ({ section, position: i + 1, label }),
  );
}
