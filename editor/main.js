// The editor's entry: mounts the shell on the page, picks the call sheet this
// window edits and draws it.
import { state } from './model/state.js';
import { TESSARYN_CONFIG } from './model/app-config.js';
import { on, EDITOR_EVENTS } from './model/events.js';
import { bootRecord } from './model/boot.js';
import { mountPreview, onAfterRender, renderPdfTabs } from './output/render.js';
import { PANEL, checkEveryPanelDrawn, definePanel, redrawPanels } from './shell/panels.js';
import { mountToast, toast } from './shell/toast.js';
import { mountConfirmDialog } from './shell/confirm-dialog.js';
import { mountChoiceDialog } from './shell/choice-dialog.js';
import { mountFillEveryDay } from './shell/light-times-action.js';
import { markDirty, mountWindowTitle } from './shell/window-title.js';
import { mountViews, refreshLibraryCounts, switchView } from './shell/views.js';
import { mountSections } from './shell/sections.js';
import { bindFields } from './shell/bindings.js';
import { mountJobContactTables } from './shell/contact-tables.js';
import { mountDayTabs } from './shell/day-tabs.js';
import { mountDayPanel } from './shell/day-panel.js';
import { mountCrewGrid } from './shell/crew-grid.js';
import { mountCastGrid } from './shell/cast-grid.js';
import { mountImportPicker } from './shell/import-json.js';
import { applySplitPos, initSplitter } from './shell/splitter.js';
import { drawEditor } from './shell/draw-editor.js';
import { adoptEarlierFileState, setCurrentFile } from './shell/current-file.js';
import { mountWindowFrame } from './shell/window-frame.js';
import { hasHost, invoke, listen } from './shell/host-bridge.js';
import { mountDocTitlePopover } from './shell/doc-title-popover.js';
import { mountRecentPicker } from './shell/recent-picker.js';
import { fmNew } from './shell/file-new.js';
import { fmOpen, fmOpenRecent, mountFileOpen, openWhenReady } from './shell/file-open.js';
import { fmDuplicate, fmRename, fmSave, fmSaveAs } from './shell/file-save.js';
import { menuRoutes, routeMenuEvent } from './shell/menu-routing.js';
import { sendCallsheetNotAvailableYet } from './shell/unavailable-actions.js';
import { openSendFeedback, visitWebsite } from './shell/help-actions.js';
import { showKeyboardShortcutsModal } from './shell/shortcuts-panel.js';
import { checkForUpdatesManual } from './shell/update-check.js';
import { exportPdf, mountPdfExport } from './output/pdf-export.js';
import { mountExportOverlay } from './output/export-overlay.js';
import { mountPageCapture } from './output/page-capture.js';
import { mountPreviewZoom } from './output/preview-zoom.js';

const byId = (id) => document.getElementById(id);
const all = (selector) => [...document.querySelectorAll(selector)];

function mountShell() {
  mountWindowFrame({ dragRegions: [byId('window-titlebar'), byId('topbar')], controls: byId('windowControls') });
  mountToast(byId('toast'));
  mountConfirmDialog(byId('confirmRoot'));
  mountChoiceDialog(byId('confirmRoot'));
  mountWindowTitle({ name: byId('docTitleName'), edited: byId('docTitleEdited') });
  mountViews({
    tabs: all('.view-tab, #brandMark'),
    subTabs: all('.sub-tab'),
    views: all('.view'),
    counts: {
      library: byId('libraryCount'),
      contacts: [byId('librarySubCountContacts'), byId('librarySubCountContacts2')],
      locations: [byId('librarySubCountLocations'), byId('librarySubCountLocations2')],
    },
  });
  mountSections(all('.cs-section'));
  bindFields();
  mountJobContactTables({
    clientBody: byId('clientContactsBody'),
    addClientButton: byId('addClientContactButton'),
    agencyBody: byId('agencyContactsBody'),
    addAgencyButton: byId('addAgencyContactButton'),
  });
  mountDayTabs(byId('dayTabs'));
  mountDayPanel(byId('dayPanel'));
  mountFillEveryDay(byId('fillEveryDayLightButton'));
  mountCrewGrid({ head: byId('crewHead'), body: byId('crewBody'), count: byId('crewCount'), addButton: byId('addCrewButton') });
  mountCastGrid({ head: byId('castHead'), body: byId('castBody'), count: byId('castCount'), addButton: byId('addCastButton') });
  mountImportPicker(byId('importFile'));
  mountFileOpen(byId('importFile'));
  mountDocTitlePopover({
    chip: byId('docTitle'),
    popover: byId('docTitlePop'),
    nameField: byId('docTitlePopName'),
    where: byId('docTitlePopWhere'),
    commitButton: byId('docTitlePopCommit'),
    cancelButton: byId('docTitlePopCancel'),
  });
  mountRecentPicker({ backdrop: byId('recentPicker'), list: byId('recentList') });
  mountPreview(byId('preview-root'));
  mountPageCapture(byId('preview-root'), { invoke, hasHost });
  mountPreviewZoom({ scroller: byId('preview'), preview: byId('paginated-preview'), strip: byId('pdf-toolbar') });
  mountExportOverlay(byId('pdf-export-overlay'));
  mountPdfExport(byId('exportPdfButton'), { invoke, toast });
  definePanel(PANEL.pdfTabs, renderPdfTabs);
  onAfterRender(refreshLibraryCounts);
  checkEveryPanelDrawn();
}

function init() {
  const params = new URLSearchParams(window.location.search);
  bootRecord({ sheet: params.get('sheet'), fresh: params.get('fresh') });
  mountShell();
  initSplitter({ layout: byId('layout'), editor: byId('editor'), handle: byId('split-handle') });
  applySplitPos();
  redrawPanels(PANEL.attachmentsCount);
  startLocalOnly();
  adoptEarlierFileState();
}

// Without a cloud project everything lives in local storage and document files.
function startLocalOnly() {
  console.warn('[boot] Cloud sync is not configured — running in local-only mode');
  drawEditor();
  state.ready = true;
  // Observable readiness for anyone driving the window (the end-to-end tests).
  document.documentElement.dataset.ready = '1';
}

const MENU_ROUTES = menuRoutes({
  fmNew,
  fmOpen,
  fmOpenRecent,
  fmSave,
  fmSaveAs,
  fmDuplicate,
  fmRename,
  exportPdf,
  switchView,
  openSendCallsheet: sendCallsheetNotAvailableYet,
  openSendFeedback,
  visitWebsite,
  showKeyboardShortcutsModal,
  checkForUpdatesManual,
});

// Subscribed as the script loads: the host holds a file handed over at launch
// until an editor listens, and the file then waits for start-up to finish.
function subscribeHostEvents() {
  if (!hasHost()) return;
  listen('menu', ({ payload }) => routeMenuEvent(MENU_ROUTES, payload));
  listen('file-opened', ({ payload }) => openWhenReady(typeof payload === 'string' ? payload : ''));
}

on(EDITOR_EVENTS.saved, () => {
  if (state.ready) markDirty(true);
});

on(EDITOR_EVENTS.documentApplied, ({ path }) => {
  drawEditor();
  applySplitPos();
  setCurrentFile(path);
});

on(EDITOR_EVENTS.documentRejected, ({ drawn }) => {
  toast('Could not open file — see console');
  if (drawn) {
    drawEditor();
    applySplitPos();
  }
});

// The configuration record is the editor's one global, as the page's own
// scripts and anyone driving the window read it.
globalThis.TESSARYN_CONFIG = TESSARYN_CONFIG;
subscribeHostEvents();

if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', init, { once: true });
else init();
