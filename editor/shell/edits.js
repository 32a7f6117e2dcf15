// What each kind of edit redraws, and how soon the preview follows: `now`
// redraws it at once; `typing` once the keystrokes pause, for inputs a
// redraw of their own table would rebuild under the cursor.
import { EDITOR_PANELS, PANEL } from './panels.js';

export const PREVIEW = Object.freeze({ now: 'now', typing: 'typing' });

const edit = (redraw, preview) => Object.freeze({ redraw: Object.freeze([...redraw]), preview });
const now = (...redraw) => edit(redraw, PREVIEW.now);
const typing = (...redraw) => edit(redraw, PREVIEW.typing);

// A table's edits: rows added, removed or refilled; a cell typed in; rows reordered.
export const EDITS = Object.freeze({
  boundField: now(),
  brandText: now(PANEL.overrideBadges),
  documentImported: edit(EDITOR_PANELS, PREVIEW.now),
  sectionSwitch: now(PANEL.sectionSwitches, PANEL.accommodation, PANEL.flights, PANEL.catering, PANEL.equipment, PANEL.pdfTabs),
  days: Object.freeze({
    selected: now(PANEL.dayTabs, PANEL.dayPanel, PANEL.locations, PANEL.catering, PANEL.cast),
    list: now(PANEL.dayTabs, PANEL.dayPanel, PANEL.locations, PANEL.catering, PANEL.crew, PANEL.cast),
    field: typing(),
    label: typing(PANEL.dayTabs),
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
  crew: Object.freeze({ rows: now(PANEL.crew), cell: typing(), call: typing(), order: typing(PANEL.crew) }),
  cast: Object.freeze({ rows: now(PANEL.cast), cell: now(), call: typing(), order: now(PANEL.cast) }),
  clientContacts: Object.freeze({ rows: now(PANEL.clientContacts), cell: typing(), order: now(PANEL.clientContacts) }),
  agencyContacts: Object.freeze({ rows: now(PANEL.agencyContacts), cell: typing(), order: now(PANEL.agencyContacts) }),
  // A field redraws only its own row's file name, in place, as it is typed.
  attachments: Object.freeze({
    rows: now(PANEL.attachmentsView, PANEL.attachmentsCount),
    type: now(PANEL.attachmentsView),
    field: typing(),
  }),
});
