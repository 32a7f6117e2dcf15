// The parts of the editor that redraw themselves from the record. Each part
// registers its drawing function when it is mounted; a part that changes the
// record asks for the others it affects by name, without importing them.
import { COMING_PANELS } from './coming-features.js';

export const PANEL = Object.freeze({
  brandLogo: 'brandLogo',
  brandContacts: 'brandContacts',
  clientContacts: 'clientContacts',
  agencyContacts: 'agencyContacts',
  dayTabs: 'dayTabs',
  dayPanel: 'dayPanel',
  locations: 'locations',
  locationDayTabs: 'locationDayTabs',
  crew: 'crew',
  cast: 'cast',
  agents: 'agents',
  catering: 'catering',
  accommodation: 'accommodation',
  flights: 'flights',
  equipment: 'equipment',
  sectionSwitches: 'sectionSwitches',
  pdfTabs: 'pdfTabs',
  overrideBadges: 'overrideBadges',
  attachmentsCount: 'attachmentsCount',
  templatesView: 'templatesView',
  attachmentsView: 'attachmentsView',
  contactsView: 'contactsView',
  locationsView: 'locationsView',
  settingsView: 'settingsView',
  emailView: 'emailView',
});

// What refilling the editor from the record redraws, in order.
export const EDITOR_PANELS = Object.freeze([
  PANEL.brandLogo,
  PANEL.brandContacts,
  PANEL.clientContacts,
  PANEL.agencyContacts,
  PANEL.dayTabs,
  PANEL.dayPanel,
  PANEL.locations,
  PANEL.crew,
  PANEL.cast,
  PANEL.agents,
  PANEL.catering,
  PANEL.accommodation,
  PANEL.flights,
  PANEL.equipment,
  PANEL.sectionSwitches,
  PANEL.overrideBadges,
  PANEL.pdfTabs,
]);

const painters = new Map();
const everDrawn = new Set();

export function definePanel(name, draw) {
  if (!Object.values(PANEL).includes(name)) throw new Error(`Unknown editor panel: ${name}`);
  if (COMING_PANELS.has(name)) throw new Error(`Editor panel ${name} is declared as coming with ${COMING_PANELS.get(name)}`);
  painters.set(name, draw);
}

// A panel declared as coming with a feature not built yet is not drawn; any
// other panel without a drawing function is a fault, found before anything
// is drawn.
// A panel that another panel's drawing has drawn (the crew draws the
// department leads under Equipment) is not drawn again in the same redraw:
// drawing only reads the record, which stays as it was meanwhile.
let drawnInThisRedraw = null;

export function redrawPanels(...names) {
  const missing = names.filter((name) => !painters.has(name) && !COMING_PANELS.has(name));
  if (missing.length) throw new Error(`No drawing function for editor panel: ${missing.join(', ')}`);
  const outermost = drawnInThisRedraw === null;
  if (outermost) drawnInThisRedraw = new Set();
  try {
    for (const name of names) {
      if (drawnInThisRedraw.has(name)) continue;
      drawnInThisRedraw.add(name);
      everDrawn.add(name);
      painters.get(name)?.();
    }
  } finally {
    if (outermost) drawnInThisRedraw = null;
  }
}

export function hasBeenDrawn(name) {
  return everDrawn.has(name);
}

// The named panels' elements were emptied: they count as never drawn.
export function markUndrawn(...names) {
  for (const name of names) everDrawn.delete(name);
}

// Once the shell is mounted, every panel that is not declared as coming is drawn.
export function checkEveryPanelDrawn() {
  const undrawn = Object.values(PANEL).filter((name) => !painters.has(name) && !COMING_PANELS.has(name));
  if (undrawn.length) throw new Error(`Editor panels without a drawing function: ${undrawn.join(', ')}`);
}
