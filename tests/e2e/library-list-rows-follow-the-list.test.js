// The Library's contacts list keeps its rows and refills them as the search
// narrows it and as it scrolls: every row must show its own entry, at its own
// place, with its own category and selection, in list order.
import assert from 'node:assert/strict';
import { appTest } from './support/harness.js';
import { callSheetRecord } from './call-sheet-documents.js';
import { blankContact } from '../../editor/model/library/contacts.js';

const ROW_HEIGHT_PX = 56;
const CATEGORIES = ['Cast', 'Crew', 'Vendor'];
const nameOf = (i) => `Person ${String(i).padStart(3, '0')}`;

function seededSheet() {
  const sheet = callSheetRecord({ title: 'Library rows' });
  sheet.contactsDB = Array.from({ length: 300 }, (_, i) =>
    Object.assign(blankContact(), { name: nameOf(i), role: i % 2 ? 'Gaffer' : 'DOP', category: CATEGORIES[i % 3] }),
  );
  return sheet;
}

// Each row as [position in the list, name, chip, its category's class, selected].
const shownRows = (app) =>
  app.run((rowHeight) =>
    [...document.querySelectorAll('#contactsListBody .lib-row')].map((row) => [
      parseFloat(row.style.top) / rowHeight,
      row.querySelector('.lib-row-name').textContent,
      row.querySelector('.lib-chip').textContent,
      [...row.classList].find((name) => name.startsWith('cat-')),
      row.classList.contains('selected'),
    ]),
  ROW_HEIGHT_PX);

const expectedRows = (numbers, firstPosition, selected = -1) =>
  numbers.map((n, i) => {
    const category = CATEGORIES[n % 3];
    return [firstPosition + i, nameOf(n), category, `cat-${category.toLowerCase()}`, n === selected];
  });

const clearSearch = (app) =>
  app.run(() => {
    const search = document.getElementById('contactsSearch');
    search.value = '';
    search.dispatchEvent(new InputEvent('input', { bubbles: true }));
  });

appTest('the Library list\'s rows show their own entries as the search narrows it and as it scrolls', async (sandbox) => {
  sandbox.seedStore({ callsheet_app_v1: JSON.stringify(seededSheet()) });
  const app = await sandbox.launch();
  await app.run(() => document.querySelector('.view-tab[data-view="library"]').click());
  const drawn = (await shownRows(app)).length;
  assert.ok(drawn > 10 && drawn < 60, `only the rows in view and a few more are drawn (${drawn})`);

  await app.run(() => document.querySelectorAll('#contactsListBody .lib-row')[2].click());
  assert.deepEqual((await shownRows(app)).slice(0, 4), expectedRows([0, 1, 2, 3], 0, 2));
  assert.equal(await app.run(() => document.querySelector('#contactsEditPane h2').textContent), nameOf(2));

  await app.typeInto('contactsSearch', 'person 29');
  assert.deepEqual(await shownRows(app), expectedRows([290, 291, 292, 293, 294, 295, 296, 297, 298, 299], 0));
  await app.typeInto('contactsSearch', '9');
  assert.deepEqual(await shownRows(app), expectedRows([299], 0));
  await app.typeInto('contactsSearch', 'x');
  assert.match(await app.run(() => document.getElementById('contactsListBody').textContent), /No contacts match your search/);

  await clearSearch(app);
  assert.deepEqual((await shownRows(app)).slice(0, 3), expectedRows([0, 1, 2], 0, 2), 'the selection is shown again');
  await app.run((top) => (document.getElementById('contactsListBody').scrollTop = top), 100 * ROW_HEIGHT_PX);
  await app.waitUntil(() => document.querySelector('#contactsListBody .lib-row-name').textContent !== 'Person 000', 'the scrolled rows are drawn');
  const scrolled = await shownRows(app);
  const first = scrolled[0][0];
  assert.ok(first > 80 && first <= 100, `the rows drawn start a little above the scrolled-to one (${first})`);
  assert.deepEqual(scrolled, expectedRows(scrolled.map((_, i) => first + i), first));

  await app.run(() => document.querySelector('#contactsListBody .lib-row-delete').click());
  await app.waitUntil(() => document.getElementById('confirmRoot').textContent.includes('Delete Person'), 'the delete question shows');
  assert.match(await app.run(() => document.getElementById('confirmRoot').textContent), new RegExp(`Delete ${nameOf(first)} from your contact library`));
  await app.quit();
});
