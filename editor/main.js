// The editor's entry: mounts the shell on the page, picks the call sheet this
// window edits and draws it.
import { state } from './model/state.js';
import { TESSARYN_CONFIG } from './model/app-config.js';
import { on, EDITOR_EVENTS } from './model/events.js';
import { bootRecord } from './model/boot.js';
import { mountPreview, onAfterRender, renderPdfTabs } from './output/render.js';
import { PANEL, checkEveryPanelDrawn, definePanel, redrawPanels } from './shell/panels.js';
import { mountToast, toast } from './shell/toast.js';
import { addDropReceiver, mountDroppedFiles } from './shell/dropped-files.js';
import { chooseOne, mountChoiceDialog } from './shell/choice-dialog.js';
import { mountFillEveryDay } from './shell/light-times-action.js';
import { markDirty, mountWindowTitle } from './shell/window-title.js';
import { mountViews, refreshLibraryCounts, switchView } from './shell/views.js';
import { mountSections } from './shell/sections.js';
import { bindFields } from './shell/bindings.js';
import { mountBrandContactTables, mountJobContactTables } from './shell/contact-tables.js';
import { mountBrandLogo } from './shell/brand-logo.js';
import { mountOverrideSections } from './shell/brand-overrides.js';
import { mountBrandProfileView } from './shell/brand-profile-view.js';
import { mountBrandClear } from './shell/brand-clear.js';
import { mountBrandNudge, refreshBrandNudge } from './shell/brand-nudge.js';
import { mountDayTabs } from './shell/day-tabs.js';
import { mountDayPanel } from './shell/day-panel.js';
import { mountLocationsSection, setLocationMapSection } from './shell/locations-section/location-panel.js';
import { installLibraryHooks } from './shell/library-hooks.js';
import { commitEdit } from './shell/commit-edit.js';
import { EDITS } from './shell/edits.js';
import { mountConfirmDialog, simpleConfirm } from './shell/confirm-dialog.js';
import { attachContactAutocomplete, attachLocationAutocomplete } from './library/autocomplete.js';
import { onContactSynced, scheduleContactSync } from './library/contact-sync.js';
import { mountContactsView, renderContactsChange, renderContactsView } from './library/contacts-view.js';
import { mountLocationsView, renderLocationsChange, renderLocationsView } from './library/locations-view.js';
import { mountPdfImport, pdfImportDropReceiver } from './library/pdf-import.js';
import { mountImportReview } from './library/import-review.js';
import { contactFilesDropReceiver, mountContactFiles } from './library/contact-files-actions.js';
import { adoptRemoteLibraryKey } from './model/library/library-store.js';
import { mountCrewGrid } from './shell/crew-grid.js';
import { mountCastGrid } from './shell/cast-grid.js';
import { mountBookingAgents } from './shell/booking-agents.js';
import { mountTravelTables } from './shell/travel-tables.js';
import { mountCateringPanel } from './shell/catering-panel.js';
import { mountEquipmentPanel } from './shell/equipment-panel.js';
import { mountImportPicker } from './shell/import-json.js';
import { applySplitPos, initSplitter } from './shell/splitter.js';
import { drawBelowFirstScreenAfterPaint, drawEditor, drawEditorPreviewFirst } from './shell/draw-editor.js';
import { adoptEarlierFileState, setCurrentFile } from './shell/current-file.js';
import { mountWindowFrame } from './shell/window-frame.js';
import { hasHost, invoke, listen, takeHistorySteps } from './shell/host-bridge.js';
import { loadScript } from './shell/script-loader.js';
import { mountDocTitlePopover } from './shell/doc-title-popover.js';
import { mountRecentPicker } from './shell/recent-picker.js';
import { fmNew } from './shell/file-new.js';
import { fmOpen, fmOpenRecent, mountFileOpen, openWhenReady } from './shell/file-open.js';
import { fmDuplicate, fmRename, fmSave, fmSaveAs } from './shell/file-save.js';
import { menuRoutes, routeMenuEvent } from './shell/menu-routing.js';
import { openSendFeedback, visitWebsite } from './shell/help-actions.js';
import { showKeyboardShortcutsModal } from './shell/shortcuts-panel.js';
import { checkForUpdatesManual } from './shell/update-check.js';
import { exportPdf, mountPdfExport } from './output/pdf-export.js';
import { mountExportOverlay } from './output/export-overlay.js';
import { mountPageCapture, renderCallSheetPdfBytes } from './output/page-capture.js';
import { mountPreviewZoom } from './output/preview-zoom.js';
import { displayImageUrl } from './output/image-sources.js';
import { useMapServices } from './shell/location-map-editor/services.js';
import { mountLocationMapKeys } from './shell/location-map-editor/window-keys.js';
import { renderLocationMapSection } from './shell/location-map-editor/section.js';
import { mapDropReceiver } from './shell/location-map-editor/image-ingest.js';
import { pdfBytesToDataUrl } from './output/pdf-bytes.js';
import { defaultPdfFileName } from './output/pdf-file-name.js';
import {
  attachmentsDropReceiver, mountAttachmentsView, refreshAttachmentsCount, renderAttachments,
} from './distribution/attachments-view.js';
import { mountEmailView, openSendCallsheet, renderEmailPage } from './distribution/email-view.js';
import { EmailService } from './distribution/email-service.js';
import { defaultFrom } from './distribution/email-draft.js';
import { saveEditedDocumentFirst } from './shell/keep-unsaved-work.js';
import { mountAuthGate } from './cloud/auth-gate.js';
import { afterAuthSuccess, mountAccountFlows, startAccount } from './cloud/account-flows.js';
import { mountImportOffer } from './cloud/import-offer.js';
import { mountAccountSection } from './cloud/account-section.js';
import { mountSettingsView, renderSettings } from './cloud/settings-view.js';
import { mountOnboarding } from './cloud/onboarding.js';
import { CloudService } from './cloud/cloud-service.js';
import { backendSendPath } from './cloud/backend-send.js';
import { keepSessionThrough, loadCloudLibrary } from './cloud/supabase-client.js';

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
  installLibraryHooks({ attachContactAutocomplete, attachLocationAutocomplete, scheduleContactSync });
  mountLibraryViews();
  bindFields();
  mountBrandShell();
  mountJobContactTables({
    clientBody: byId('clientContactsBody'),
    addClientButton: byId('addClientContactButton'),
    agencyBody: byId('agencyContactsBody'),
    addAgencyButton: byId('addAgencyContactButton'),
  });
  mountDayTabs(byId('dayTabs'));
  mountDayPanel(byId('dayPanel'));
  mountFillEveryDay(byId('fillEveryDayLightButton'), { loadScript });
  mountLocationsSection({ chip: byId('locDayChip'), tabs: byId('locDayTabs'), panel: byId('locationPanel') });
  mountCrewGrid({ head: byId('crewHead'), body: byId('crewBody'), count: byId('crewCount'), addButton: byId('addCrewButton') });
  mountCastGrid({ head: byId('castHead'), body: byId('castBody'), count: byId('castCount'), addButton: byId('addCastButton') });
  mountBookingAgents({ tbody: byId('agentsBody'), addButton: byId('addAgentButton') });
  mountTravelTables({
    accommodationBody: byId('accommodationBody'),
    addAccommodationButton: byId('addAccommodationButton'),
    flightsBody: byId('flightsBody'),
    addFlightButton: byId('addFlightButton'),
  });
  mountCateringPanel(byId('csCateringBody'));
  mountEquipmentPanel({ depts: byId('equipmentDepts'), pseudo: all('[data-pseudo-dept]') });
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
  mountPreview(byId('preview-root'), { firstPassAfterPaint: true });
  mountPageCapture(byId('preview-root'), { invoke, hasHost, loadScript });
  mountPreviewZoom({ scroller: byId('preview'), preview: byId('paginated-preview'), strip: byId('pdf-toolbar') });
  mountExportOverlay(byId('pdf-export-overlay'));
  mountPdfExport(byId('exportPdfButton'), { invoke, toast });
  useMapServices({
    commit: () => commitEdit(EDITS.locationMap),
    toast,
    confirm: (question) => simpleConfirm(question, { confirmLabel: 'Remove', danger: true }),
    imageAddress: displayImageUrl,
    readClipboardImage: () => (hasHost() ? invoke('read_clipboard_image') : null),
  });
  mountLocationMapKeys(window, takeHistorySteps);
  setLocationMapSection(renderLocationMapSection);
  definePanel(PANEL.pdfTabs, renderPdfTabs);
  mountDistribution();
  onAfterRender(refreshLibraryCounts);
  onAfterRender(refreshBrandNudge);
  mountAccount();
  checkEveryPanelDrawn();
}

function logoSlot(prefix) {
  return {
    file: byId(`${prefix}LogoFile`),
    content: byId(`${prefix}LogoSlot`),
    removeButton: byId(`${prefix}LogoRemoveButton`),
    textButton: byId(`${prefix}LogoTextButton`),
  };
}

function mountBrandShell() {
  mountBrandLogo({ brandSlot: logoSlot('tmpl'), sheetSlot: logoSlot('cs'), imageAddress: displayImageUrl });
  mountBrandContactTables([
    { body: byId('brandContactsBody'), addButton: byId('addBrandContactButton'), idPrefix: 'brand' },
    { body: byId('csBrandContactsBody'), addButton: byId('csAddBrandContactButton'), idPrefix: 'csbrand' },
  ]);
  mountOverrideSections(byId);
  mountBrandProfileView({ suggestLinks: all('[data-suggest]') });
  mountBrandClear({ everywhereButton: byId('clearBrandProfileButton'), sheetOnlyButton: byId('csBrandClearButton') });
  mountBrandNudge({
    banner: byId('brandNudge'),
    openButton: byId('brandNudgeOpenButton'),
    dismissButton: byId('brandNudgeDismissButton'),
  });
}

// The Library views draw from the record like panels; what they need of the
// shell is handed to them here.
function mountLibraryViews() {
  const services = { confirm: simpleConfirm, toast, refreshLibraryCounts };
  mountContactsView(
    {
      pills: byId('contactsFilterPills'),
      search: byId('contactsSearch'),
      addButton: byId('addContactButton'),
      list: byId('contactsListBody'),
      detail: byId('contactsEditPane'),
    },
    services,
  );
  mountLocationsView(
    { search: byId('locationsSearch'), addButton: byId('addLocationButton'), list: byId('locationsListBody'), detail: byId('locationsEditPane') },
    {
      ...services,
      showOnSheet: () => {
        switchView('callsheet');
        commitEdit(EDITS.locations.list);
      },
    },
  );
  mountImportReview(
    {
      modal: byId('pdfImportModal'),
      title: byId('pdfImportTitle'),
      subtitle: byId('pdfImportSubtitle'),
      rows: byId('pdfImportRows'),
      selectAll: byId('pdfImportSelectAll'),
      clearSelection: byId('pdfImportClearSelection'),
      cancel: byId('pdfImportCancel'),
      close: byId('pdfImportClose'),
      confirm: byId('pdfImportConfirm'),
    },
    {
      toast,
      afterContactsAdded: () => {
        if (state.data.activeView === 'contacts') renderContactsView();
        refreshLibraryCounts();
      },
    },
  );
  mountPdfImport({ banner: byId('pdfImportBanner'), picker: byId('importPdfInput') }, { loadScript, toast });
  mountContactFiles(
    { view: byId('view-contacts'), exportButton: byId('exportContactsButton'), importButton: byId('importContactsButton') },
    { invoke, loadScript, chooseOne, toast },
  );
  addDropReceiver(pdfImportDropReceiver);
  addDropReceiver(contactFilesDropReceiver);
  definePanel(PANEL.contactsView, renderContactsView);
  definePanel(PANEL.locationsView, renderLocationsView);
  onContactSynced(() => {
    if (state.data.activeView === 'contacts') renderContactsView();
    refreshLibraryCounts();
  });
}

// Attachments and the call sheet e-mail.
function mountDistribution() {
  mountAttachmentsView({
    view: byId('view-attachments'),
    body: byId('attachmentsBody'),
    count: byId('attachmentsCount'),
    picker: byId('attachmentPicker'),
    addButton: byId('addAttachmentButton'),
    commit: (kind) => commitEdit(EDITS.attachments[kind]),
    toast,
  });
  addDropReceiver(attachmentsDropReceiver);
  addDropReceiver(mapDropReceiver);
  mountDroppedFiles({ listen, invoke, toast });
  definePanel(PANEL.attachmentsView, renderAttachments);
  definePanel(PANEL.attachmentsCount, refreshAttachmentsCount);
  // An opened document brings its own attachments.
  onAfterRender(refreshAttachmentsCount);
  EmailService.mount({ hostBridge: { hasHost, invoke }, defaultFrom: () => defaultFrom(state.app, TESSARYN_CONFIG) });
  EmailService.useBackend(backendSendPath);
  mountEmailView({
    body: byId('emailBody'),
    cancelButton: byId('emailCancelButton'),
    sendButton: byId('emailSendButton'),
    openButton: byId('sendCallsheetButton'),
    services: {
      toast,
      confirm: simpleConfirm,
      showView: switchView,
      renderPdfBytes: renderCallSheetPdfBytes,
      pdfDataUrl: pdfBytesToDataUrl,
      pdfFileName: () => defaultPdfFileName(),
    },
  });
  definePanel(PANEL.emailView, renderEmailPage);
}

// The reloaded document is served with the host's copy of the store: the
// writes still gathered here go first, and any reply from the host says it
// has taken them, as it handles the page's messages in order.
async function reloadAfterStoreWrites() {
  globalThis.__tessarynStore?.flush();
  if (hasHost()) await invoke('listen', { event: 'menu' }).catch((err) => console.warn('store flush before reload', err));
  window.location.reload();
}

function renderApp() {
  drawEditor();
  applySplitPos();
}

function mountAccount() {
  mountAccountFlows({
    renderApp,
    simpleConfirm,
    saveEditedDocument: () => saveEditedDocumentFirst('sign out'),
    reloadEditor: reloadAfterStoreWrites,
  });
  mountAuthGate({ gate: byId('authGate'), card: byId('authCard'), afterAuthSuccess });
  mountImportOffer(byId('confirmRoot'));
  mountAccountSection(byId('accountSection'));
  CloudService.mount();
  mountSettingsView(byId('settingsBody'));
  mountOnboarding({
    overlay: byId('onboarding'),
    card: byId('onbCard'),
    logoPicker: byId('onbLogoFile'),
    services: { confirm: simpleConfirm, toast, renderApp },
  });
  definePanel(PANEL.settingsView, renderSettings);
}

function tablesOfLaterSections() {
  return new Map([
    [PANEL.crew, byId('crewBody')],
    [PANEL.cast, byId('castBody')],
    [PANEL.agents, byId('agentsBody')],
    [PANEL.catering, byId('csCateringBody')],
    [PANEL.accommodation, byId('accommodationBody')],
    [PANEL.flights, byId('flightsBody')],
    [PANEL.equipment, byId('equipmentDepts')],
  ]);
}

function init() {
  const params = new URLSearchParams(window.location.search);
  bootRecord({ sheet: params.get('sheet'), fresh: params.get('fresh') });
  mountShell();
  initSplitter({ layout: byId('layout'), editor: byId('editor'), handle: byId('split-handle') });
  applySplitPos();
  redrawPanels(PANEL.attachmentsCount);
  drawBelowFirstScreenAfterPaint(tablesOfLaterSections());
  if (hasHost()) keepSessionThrough(invoke);
  loadCloudLibrary(loadScript)
    .then(startAccount)
    .finally(() => {
      state.ready = true;
      // Observable readiness for anyone driving the window (the end-to-end tests).
      document.documentElement.dataset.ready = '1';
      performance.mark('ready');
      adoptEarlierFileState();
    });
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
  openSendCallsheet,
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

// Another window's library entry: the shown Library view and the badges follow.
on(EDITOR_EVENTS.storeChanged, ({ key }) => {
  const changed = adoptRemoteLibraryKey(state.data, key);
  if (!changed || !state.ready) return;
  const showChange = { contacts: renderContactsChange, locations: renderLocationsChange }[changed.kind];
  if (state.data.activeView === changed.kind) showChange(changed.id);
  refreshLibraryCounts();
});

on(EDITOR_EVENTS.documentApplied, ({ path }) => {
  drawEditorPreviewFirst(tablesOfLaterSections());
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
