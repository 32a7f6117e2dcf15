// Committing an edit: the panels it names are redrawn in order, the record is
// saved, and the preview follows at once or, for typing, on the next frame. A panel
// nobody draws and nobody declared as coming fails loudly.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { state } from '../../../editor/model/state.js';
import { blank } from '../../../editor/model/record.js';
import { initialAppRecord } from '../../../editor/model/storage.js';
import { on, EDITOR_EVENTS } from '../../../editor/model/events.js';
import { onAfterRender } from '../../../editor/output/render.js';
import { commitEdit } from '../../../editor/shell/commit-edit.js';
import { EDITS, PREVIEW } from '../../../editor/shell/edits.js';
import { PANEL, checkEveryPanelDrawn, definePanel, redrawPanels } from '../../../editor/shell/panels.js';
import { COMING_PANELS } from '../../../editor/shell/coming-features.js';

// Node has no frames; a timer stands in for the next one.
globalThis.requestAnimationFrame ??= (draw) => setTimeout(draw, 0);
globalThis.cancelAnimationFrame ??= clearTimeout;

state.data = blank();
state.data.id = 'cs_pipeline';

const seen = [];
on(EDITOR_EVENTS.saved, () => seen.push('saved'));
onAfterRender(() => seen.push('preview'));
const nextPreview = () => new Promise((resolve) => {
  const stop = onAfterRender(() => {
    stop();
    resolve();
  });
});

function drawn(...names) {
  for (const name of names) definePanel(name, () => seen.push(name));
}

test('a panel nobody draws fails before anything is drawn or saved; one declared as coming is passed over', () => {
  drawn(PANEL.dayTabs);
  seen.length = 0;
  assert.throws(() => commitEdit({ redraw: [PANEL.dayTabs, PANEL.crew], preview: PREVIEW.now }), /No drawing function for editor panel: crew/);
  assert.throws(() => commitEdit({ redraw: [], preview: 'soon' }), /Unknown preview timing/);
  assert.deepEqual(seen, []);
  assert.throws(checkEveryPanelDrawn, /without a drawing function: .*crew/);

  commitEdit({ redraw: [...COMING_PANELS.keys(), PANEL.dayTabs], preview: PREVIEW.now });
  assert.deepEqual(seen, [PANEL.dayTabs, 'saved', 'preview']);
});

test('a panel declared as coming or unknown cannot be given a drawing function', () => {
  for (const [name, feature] of COMING_PANELS) {
    assert.throws(() => definePanel(name, () => {}), new RegExp(`declared as coming with ${feature}`));
  }
  assert.throws(() => definePanel('crewCount', () => {}), /Unknown editor panel/);
});

test('an edit redraws its panels in order, then saves, then redraws the preview at once or on the next frame', async () => {
  const drawnHere = Object.values(PANEL).filter((name) => !COMING_PANELS.has(name) && name !== PANEL.dayTabs);
  drawn(...drawnHere);
  checkEveryPanelDrawn();

  const cases = [
    [EDITS.days.list, [PANEL.dayTabs, PANEL.dayPanel, PANEL.locations, PANEL.catering, PANEL.crew, PANEL.cast, 'saved', 'preview']],
    [EDITS.sectionSwitch, [PANEL.sectionSwitches, PANEL.accommodation, PANEL.flights, PANEL.catering, PANEL.equipment, PANEL.pdfTabs, 'saved', 'preview']],
    [EDITS.calltimes.timing, [PANEL.crew, 'saved']],
    [EDITS.cast.cell, ['saved', 'preview']],
  ];
  for (const [edit, expected] of cases) {
    seen.length = 0;
    commitEdit(edit);
    assert.deepEqual(seen, expected, edit.redraw.join(' '));
  }

  seen.length = 0;
  const preview = nextPreview();
  commitEdit(EDITS.crew.cell);
  commitEdit(EDITS.crew.cell);
  assert.deepEqual(seen, ['saved', 'saved'], 'typing waits for the next frame');
  await preview;
  assert.deepEqual(seen, ['saved', 'saved', 'preview']);
});

test('a brand edit makes a copy of the brand the default for new windows; a change for this sheet only does not', () => {
  state.app = initialAppRecord();
  state.data.brand.companyName = 'Northlight';
  commitEdit(EDITS.sheetLogo);
  commitEdit(EDITS.sheetBrandCleared);
  assert.equal(state.app.brandProfile, null);

  state.data.brand.companyName = 'Northlight';
  commitEdit(EDITS.brandContacts.rows);
  assert.equal(state.app.brandProfile.companyName, 'Northlight');
  assert.notEqual(state.app.brandProfile, state.data.brand);
});

test('a panel that another panel draws is drawn once in a redraw, and again in the next', () => {
  drawn(PANEL.equipment);
  definePanel(PANEL.crew, () => {
    seen.push(PANEL.crew);
    redrawPanels(PANEL.equipment);
  });
  seen.length = 0;
  redrawPanels(PANEL.crew, PANEL.equipment);
  redrawPanels(PANEL.equipment);
  assert.deepEqual(seen, [PANEL.crew, PANEL.equipment, PANEL.equipment]);
});
