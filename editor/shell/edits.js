// What each kind of edit redraws, and how soon the preview follows: `now`
// redraws it at once; `typing` once the keystrokes pause, for inputs a
// redraw of their own table would rebuild under the cursor.
import { EDITOR_PANELS, PANEL } from './panels.js';

export const PREVIEW = Object.freeze({ now: 'now', typing: 'typing' });

const edit = (redraw, preview) => Object.freeze({ redraw: Object.freeze([...redraw]), preview });
const now = (...redraw) => edit(redraw, PREVIEW.now);
const typing = (...redraw) => edit(redraw, PREVIEW.typing);
// Panels that only sum up what is typed follow once the keystrokes pause.
const thenAfterPause = (kind, ...panels) => Object.freeze({ ...kind, afterPause: Object.freeze(panels) });
// An explicit edit of the brand also becomes the machine's brand for new windows.
const ofBrand = (kind) => Object.freeze({ ...kind, copiesBrand: true });

// A table's edits: rows added, removed or refilled; a cell typed in; rows reordered.
export const EDITS = Object.freeze({
  boundField: now(),
  brandText: now(PANEL.overrideBadges),
  brandName: now(PANEL.brandLogo),
  brandDefaultText: ofBrand(now(PANEL.overrideBadges)),
  brandLogo: ofBrand(now(PANEL.brandLogo)),
  sheetLogo: now(PANEL.brandLogo),
  brandCleared: ofBrand(now(PANEL.brandLogo, PANEL.brandContacts, PANEL.overrideBadges)),
  sheetBrandCleared: now(PANEL.brandLogo, PANEL.brandContacts, PANEL.overrideBadges),
  documentImported: edit(EDITOR_PANELS, PREVIEW.now),
  sectionSwitch: now(PANEL.sectionSwitches, PANEL.accommodation, PANEL.flights, PANEL.catering, PANEL.equipment, PANEL.pdfTabs),
  days: Object.freeze({
    selected: now(PANEL.dayTabs, PANEL.dayPanel, PANEL.catering, PANEL.cast),
    list: now(PANEL.dayTabs, PANEL.dayPanel, PANEL.locations, PANEL.catering, PANEL.crew, PANEL.cast),
    // The meals of a day are headed with its label and date.
    field: typing(PANEL.catering),
    label: typing(PANEL.dayTabs, PANEL.catering),
    // Filled in by the app, so the panel shows the new values at once.
    lightTimes: now(PANEL.dayPanel),
  }),
  // Labels and times move the crew's proposed calls; locations do not.
  calltimes: Object.freeze({
    rows: now(PANEL.dayPanel),
    order: now(PANEL.dayPanel),
    timing: typing(PANEL.crew),
    location: typing(),
  }),
  // Typing in a card keeps it; every other change rebuilds the cards.
  locations: Object.freeze({ day: now(PANEL.locations), list: now(PANEL.locations), field: now() }),
  // Who is called on a day, and the agency contacts, make the meals' automatic head counts.
  // The crew's panel redraws the department leads; a cell typed in may
  // change one too, shown once the typing pauses.
  crew: Object.freeze({
    rows: now(PANEL.crew, PANEL.catering),
    cell: thenAfterPause(typing(), PANEL.equipment),
    call: typing(),
    order: typing(PANEL.crew),
  }),
  cast: Object.freeze({ rows: now(PANEL.cast, PANEL.catering), cell: now(), call: typing(), order: now(PANEL.cast) }),
  brandContacts: Object.freeze({
    rows: ofBrand(now(PANEL.brandContacts)),
    cell: ofBrand(typing()),
    order: ofBrand(now(PANEL.brandContacts)),
  }),
  clientContacts: Object.freeze({ rows: now(PANEL.clientContacts), cell: typing(), order: now(PANEL.clientContacts) }),
  agencyContacts: Object.freeze({
    rows: now(PANEL.agencyContacts, PANEL.catering),
    cell: typing(),
    order: now(PANEL.agencyContacts),
  }),
  agents: Object.freeze({ rows: now(PANEL.agents), cell: typing() }),
  accommodation: Object.freeze({ rows: now(PANEL.accommodation), cell: now(), order: now(PANEL.accommodation) }),
  flights: Object.freeze({ rows: now(PANEL.flights), cell: now(), order: now(PANEL.flights) }),
  catering: Object.freeze({ rows: now(PANEL.catering), cell: typing(), order: now(PANEL.catering) }),
  // Fold and switch flags, items added or removed, and the typing that no redraw rebuilds.
  equipment: Object.freeze({ blocks: now(PANEL.equipment), field: now() }),
  // A map gesture ends: the map editor redraws its own section in place, and
  // the printed map follows at once.
  locationMap: now(),
  // A field redraws only its own row's file name, in place, as it is typed.
  attachments: Object.freeze({
    rows: now(PANEL.attachmentsView, PANEL.attachmentsCount),
    type: now(PANEL.attachmentsView),
    field: typing(),
  }),
});
