// The logistics sections in the running app: a meal's head count typed with
// the real keyboard keeps its cursor while the total follows, and a
// department switched off leaves the sheet and comes back unchanged.
import assert from 'node:assert/strict';
import { appTest } from './support/harness.js';
import { activeSheet } from './support/store-file.js';
import { callSheetRecord } from './call-sheet-documents.js';
import { pointIn, pressKeysIn, realMouse, waitFor, windowTitle } from './editor-actions.js';

function logisticsSheet() {
  const sheet = callSheetRecord({ title: 'Harbour lunch', crewCount: 3 });
  sheet.agency.contacts = ['Ava', 'Bo', 'Cas', 'Dot'].map((name) => ({ role: 'Producer', name, phone: '', email: '' }));
  sheet.cast = ['Eli', 'Fen'].map((name) => ({ role: 'Lead', name, mobile: '', days: { 1: { required: false, calltime: '' } } }));
  sheet.catering.meals = [{ dayId: 1, meal: 'Lunch', time: '1300', agency: '', crew: '', cast: '' }];
  Object.assign(sheet.equipment.wardrobe, {
    vendor: 'Costume Hire Co',
    vendorPhone: '02 9000 1234',
    items: [{ label: 'Racks', desc: 'Two rolling racks', source: 'Studio store' }],
    notes: 'Steam everything the night before',
  });
  return sheet;
}

const CREW_COUNT = '#csCateringBody tr[data-row-index="0"] input[data-count="crew"]';

appTest('a meal count typed as 12 keeps the cursor in the field and updates the total at once', async (sandbox) => {
  sandbox.seedStore({ callsheet_app_v1: JSON.stringify(logisticsSheet()) });
  const app = await sandbox.launch();
  const countField = () =>
    app.run((selector) => {
      const input = document.querySelector(selector);
      return {
        value: input.value,
        placeholder: input.placeholder,
        focused: document.activeElement === input,
        caret: input.selectionStart,
        total: input.closest('tr').querySelector('.meal-total').textContent,
      };
    }, CREW_COUNT);
  // Four agency contacts, three crew called, and the whole cast since none is called.
  assert.deepEqual(await countField(), { value: '', placeholder: '3', focused: false, caret: 0, total: '9' });

  await app.run((selector) => document.querySelector(selector).focus(), CREW_COUNT);
  // The window's title changes once the sheet is edited.
  pressKeysIn(await windowTitle(app), ['1']);
  await waitFor(async () => (await countField()).value === '1', 'the first digit');
  assert.deepEqual(await countField(), { value: '1', placeholder: '3', focused: true, caret: 1, total: '7' });
  pressKeysIn(await windowTitle(app), ['2']);
  await waitFor(async () => (await countField()).value === '12', 'the second digit');
  assert.deepEqual(await countField(), { value: '12', placeholder: '3', focused: true, caret: 2, total: '18' });

  // The sheet prints the counts as entered, once the typing pauses.
  await app.waitUntil(
    () => [...document.querySelectorAll('#paginated-preview td')].some((cell) => cell.textContent.trim() === '12'),
    'the preview to print the count',
  );
  await app.quit();
  assert.equal(activeSheet(sandbox.readStore()).catering.meals[0].crew, '12');
});

appTest('switching the wardrobe department off takes it off the sheet, and on again brings it back unchanged', async (sandbox) => {
  sandbox.seedStore({ callsheet_app_v1: JSON.stringify(logisticsSheet()) });
  const app = await sandbox.launch();
  const mouse = await realMouse(app, await windowTitle(app));
  const sheetText = async () => {
    await app.waitUntil(() => !document.getElementById('paginated-preview').hasAttribute('aria-busy'), 'the pages to be up to date');
    return app.run(() => document.getElementById('paginated-preview').innerText);
  };
  const wardrobeBlock = () =>
    app.run(() => {
      const block = document.querySelector('[data-dept="wardrobe"]');
      return { title: block.querySelector('.dept-title').textContent, on: block.querySelector('[data-dept-switch]').checked };
    });
  const flip = async () => mouse.click(...(await pointIn(app, '[data-dept="wardrobe"] .switch', { reveal: true })));

  const before = await sheetText();
  assert.match(before, /WARDROBE[\s\S]*Costume Hire Co[\s\S]*Two rolling racks/);

  await flip();
  await app.waitUntil(() => !document.getElementById('paginated-preview').innerText.includes('WARDROBE'), 'wardrobe to leave the sheet');
  assert.deepEqual(await wardrobeBlock(), { title: 'Wardrobe · off', on: false });
  assert.doesNotMatch(await sheetText(), /Costume Hire Co|Two rolling racks/);

  await flip();
  await app.waitUntil(() => document.getElementById('paginated-preview').innerText.includes('WARDROBE'), 'wardrobe to come back');
  assert.deepEqual(await wardrobeBlock(), { title: 'Wardrobe', on: true });
  assert.equal(await sheetText(), before);

  await app.quit();
  const { wardrobe } = activeSheet(sandbox.readStore()).equipment;
  assert.equal(wardrobe._enabled, true);
  assert.deepEqual([wardrobe.vendor, wardrobe.items, wardrobe.notes], [
    'Costume Hire Co',
    [{ label: 'Racks', desc: 'Two rolling racks', source: 'Studio store' }],
    'Steam everything the night before',
  ]);
});

appTest('a crew member typed in as Gaffer becomes the lighting lead once the typing pauses, the role field keeping its focus', async (sandbox) => {
  sandbox.seedStore({ callsheet_app_v1: JSON.stringify(logisticsSheet()) });
  const app = await sandbox.launch();
  const ROLE = '#crewBody tr:first-child input.cell-role';
  const lighting = () =>
    app.run((selector) => ({
      badges: [...document.querySelectorAll('[data-dept="lighting"] .lead-badge')].map((badge) => badge.textContent),
      roleFocused: document.activeElement === document.querySelector(selector),
    }), ROLE);
  assert.deepEqual((await lighting()).badges, []);

  await app.run((selector) => {
    const input = document.querySelector(selector);
    input.focus();
    input.select();
  }, ROLE);
  pressKeysIn(await windowTitle(app), [...'Gaffer']);
  await waitFor(async () => (await lighting()).badges.length === 1, 'the lighting lead');
  assert.deepEqual(await lighting(), { badges: ['Auto from crew: Crew Member 1 · Gaffer · 0400 000 001'], roleFocused: true });
  await app.quit();
});
