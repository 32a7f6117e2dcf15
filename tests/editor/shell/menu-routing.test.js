import { test } from 'node:test';
import assert from 'node:assert/strict';
import { menuRoutes, routeMenuEvent } from '../../../editor/shell/menu-routing.js';

const ACTION_NAMES = [
  'fmNew', 'fmOpen', 'fmOpenRecent', 'fmSave', 'fmSaveAs', 'fmDuplicate', 'fmRename', 'exportPdf', 'switchView',
  'openSendCallsheet', 'openSendFeedback', 'visitWebsite', 'showKeyboardShortcutsModal', 'checkForUpdatesManual',
];

function recordingActions() {
  const calls = [];
  const actions = Object.fromEntries(ACTION_NAMES.map((name) => [name, (...args) => calls.push([name, ...args])]));
  return { actions, calls };
}

test('every menu item id starts its action', () => {
  const cases = [
    ['new', ['fmNew']],
    ['open', ['fmOpen']],
    ['open_recent', ['fmOpenRecent']],
    ['save', ['fmSave']],
    ['save_as', ['fmSaveAs']],
    ['duplicate', ['fmDuplicate']],
    ['rename', ['fmRename']],
    ['export_pdf', ['exportPdf']],
    ['send_email', ['openSendCallsheet']],
    ['view_callsheet', ['switchView', 'callsheet']],
    ['view_contacts', ['switchView', 'contacts']],
    ['view_locations', ['switchView', 'locations']],
    ['view_templates', ['switchView', 'templates']],
    ['view_settings', ['switchView', 'settings']],
    ['help_send_feedback', ['openSendFeedback']],
    ['help_visit_website', ['visitWebsite']],
    ['help_keyboard_shortcuts', ['showKeyboardShortcutsModal']],
    ['check_updates', ['checkForUpdatesManual']],
  ];
  for (const [id, expected] of cases) {
    const { actions, calls } = recordingActions();
    routeMenuEvent(menuRoutes(actions), id);
    assert.deepEqual(calls, [expected], id);
  }
});

test('a pick without an id or with an unknown one does nothing', () => {
  const { actions, calls } = recordingActions();
  const routes = menuRoutes(actions);
  for (const payload of [undefined, null, '', 'quit', 'Save', 'toString', '__proto__', 'constructor', 42, { id: 'save' }]) {
    assert.doesNotThrow(() => routeMenuEvent(routes, payload));
  }
  assert.deepEqual(calls, []);
});

test('an action is started, not awaited, and its failure does not escape', async (t) => {
  const logged = t.mock.method(console, 'error', () => {});
  const { actions } = recordingActions();
  let finishOpen;
  actions.fmOpen = () => new Promise((resolve) => (finishOpen = resolve));
  actions.fmSave = async () => {
    throw new Error('disk full');
  };
  actions.fmNew = () => {
    throw new Error('no window');
  };
  const routes = menuRoutes(actions);

  routeMenuEvent(routes, 'open');
  assert.equal(typeof finishOpen, 'function', 'the action started at once');
  routeMenuEvent(routes, 'save');
  routeMenuEvent(routes, 'new');
  await new Promise((resolve) => setImmediate(resolve));
  assert.deepEqual(logged.mock.calls.map((c) => c.arguments[0]).sort(), ['[menu] new failed', '[menu] save failed']);
  finishOpen();
});
