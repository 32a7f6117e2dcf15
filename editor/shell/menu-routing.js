// Which editor action each application-menu item starts.

// `actions` names the editor's functions; the table is built from them so it
// can be read (and checked) apart from the actions themselves.
export function menuRoutes(actions) {
  const { switchView } = actions;
  return Object.freeze({
    new: actions.fmNew,
    open: actions.fmOpen,
    open_recent: actions.fmOpenRecent,
    save: actions.fmSave,
    save_as: actions.fmSaveAs,
    duplicate: actions.fmDuplicate,
    rename: actions.fmRename,
    export_pdf: actions.exportPdf,
    send_email: actions.openSendCallsheet,
    view_callsheet: () => switchView('callsheet'),
    view_contacts: () => switchView('contacts'),
    view_locations: () => switchView('locations'),
    view_templates: () => switchView('templates'),
    view_settings: () => switchView('settings'),
    help_send_feedback: actions.openSendFeedback,
    help_visit_website: actions.visitWebsite,
    help_keyboard_shortcuts: actions.showKeyboardShortcutsModal,
    check_updates: actions.checkForUpdatesManual,
  });
}

// Started, not awaited: the next pick is handled while an earlier action may
// still wait for a dialog. An unknown id does nothing.
export function routeMenuEvent(routes, id) {
  if (typeof id !== 'string' || !Object.hasOwn(routes, id)) return;
  (async () => routes[id]())().catch((err) => console.error(`[menu] ${id} failed`, err));
}
