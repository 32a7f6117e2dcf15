// The parts of the editor that redraw themselves from the record. Each part
// registers its drawing function when it is mounted; a part that changes the
// record asks for the others it affects by name, without importing them.

export const PANEL = Object.freeze({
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
  PANEL.pdfTabs,
]);

const painters = new Map();

export function definePanel(name, draw) {
  if (!Object.values(PANEL).includes(name)) throw new Error(`Unknown editor panel: ${name}`);
  painters.set(name, draw);
}

// A panel whose section is not drawn in this build has no painter and is skipped.
export function redrawPanels(...names) {
  for (const name of names) painters.get(name)?.();
}
