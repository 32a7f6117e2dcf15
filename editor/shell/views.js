// The top-bar tabs and the views they show; exactly one view is visible.
import { state } from '../model/state.js';
import { save } from '../model/storage.js';
import { PANEL, redrawPanels } from './panels.js';

const LIBRARY = 'library';
const LIBRARY_VIEWS = new Set(['contacts', 'locations']);

// The call sheet view is drawn by its sections' own panels; only its copy of
// the key contacts may have been edited elsewhere, in the Brand profile view.
const VIEW_PANELS = {
  callsheet: PANEL.brandContacts,
  templates: PANEL.templatesView,
  attachments: PANEL.attachmentsView,
  contacts: PANEL.contactsView,
  locations: PANEL.locationsView,
  settings: PANEL.settingsView,
  email: PANEL.emailView,
};

let nodes = null;

// tabs and subTabs are buttons carrying data-view; views are the view-<name> elements.
export function mountViews({ tabs, subTabs, views, counts }) {
  nodes = { tabs, subTabs, views, counts };
  for (const button of [...tabs, ...subTabs]) {
    button.addEventListener('click', () => switchView(button.dataset.view));
  }
}

// The producer's pick of a view, which the record keeps.
export function switchView(view) {
  const shown = showView(view);
  state.data.activeView = shown;
  if (LIBRARY_VIEWS.has(shown)) state.data.activeLibrarySub = shown;
  save();
}

// Shows a view without writing it into the record; returns the view shown.
export function showView(view) {
  const shown = viewToShow(view);
  const tabView = LIBRARY_VIEWS.has(shown) ? LIBRARY : shown;
  for (const tab of nodes.tabs) tab.classList.toggle('active', tab.dataset.view === tabView);
  for (const tab of nodes.subTabs) tab.classList.toggle('active', tab.dataset.view === shown);
  for (const element of nodes.views) element.hidden = element.id !== `view-${shown}`;

  if (VIEW_PANELS[shown]) redrawPanels(VIEW_PANELS[shown]);
  return shown;
}

export function refreshLibraryCounts() {
  const contacts = state.data.contactsDB?.length ?? 0;
  const locations = state.data.locationsDB?.length ?? 0;
  const { library, contacts: contactBadges, locations: locationBadges } = nodes.counts;
  setCount(library, contacts + locations);
  for (const badge of contactBadges) setCount(badge, contacts);
  for (const badge of locationBadges) setCount(badge, locations);
}

// A document may name a view this editor does not have.
function viewToShow(view) {
  const name = view === LIBRARY ? state.data.activeLibrarySub || 'contacts' : view;
  return nodes.views.some((element) => element.id === `view-${name}`) ? name : 'callsheet';
}

// Runs after every preview redraw: an unchanged badge is not rewritten, so
// typing does not dirty the top bar's layout.
function setCount(badge, count) {
  const text = count ? `· ${count}` : '';
  if (badge && badge.textContent !== text) badge.textContent = text;
}
