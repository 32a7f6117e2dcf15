// The preview's tab strip and the sections' on/off switches, on a sheet that
// fills many pages: a tab brings its section's first page to the top of the
// preview; a switched-off section leaves the preview and its tab.
import assert from 'node:assert/strict';
import { isDeepStrictEqual } from 'node:util';
import { appTest } from './support/harness.js';
import { activeSheet } from './support/store-file.js';
import { pointIn, realMouse, waitFor, windowTitle } from './editor-actions.js';
import { bigSheet } from '../engine/big-sheet.js';

const ALL_TABS = [
  '1. Production',
  '2. Crew + Calltimes',
  '3. Location',
  '4. Cast',
  '5. Catering',
  '6. Equipment & Departments',
  '7. Invoicing',
  '8. Accommodation',
  '9. Flights',
];

function seedBigSheet(sandbox) {
  const sheet = bigSheet();
  sheet.id = 'cs_1718000000000_big01';
  sandbox.seedStore({ callsheet_app_v1: JSON.stringify(sheet) });
}

const tabTexts = (app) => app.run(() => [...document.querySelectorAll('#pdfTabs .ptab')].map((tab) => tab.textContent));

// The number of the first page whose content shows the sheet heading.
const firstPageHeaded = async (app, heading) => {
  await app.waitUntil(() => !document.getElementById('paginated-preview').hasAttribute('aria-busy'), 'the pages to be up to date');
  return app.run(
    (text) =>
      [...document.querySelectorAll('#paginated-preview .paginated-page')].find((page) =>
        [...page.querySelectorAll('.pdf-section-head, .pdf-callsheet-bar')].some((head) => head.textContent.trim() === text),
      )?.dataset.pageNum ?? null,
    heading,
  );
};

// Clicks a tab as a person does: the strip scrolls with the pages, so it is
// brought back into view first. Waits until the preview has scrolled and
// stood still for three frames (a smooth scroll moves it every frame), and
// returns the number of the page whose top is then at the preview's top.
async function clickTab(app, mouse, label) {
  const selector = `#pdfTabs .ptab:nth-child(${(await tabTexts(app)).indexOf(label) + 1})`;
  assert.ok((await tabTexts(app)).includes(label), `there is a tab "${label}"`);
  await app.run(() => (document.getElementById('preview').scrollTop = 0));
  mouse.click(...(await pointIn(app, selector)));
  const settled = await app.driver.executeAsyncScript((done) => {
    const scroller = document.getElementById('preview');
    let last = scroller.scrollTop;
    let still = 0;
    const step = () => {
      still = scroller.scrollTop === last ? still + 1 : 0;
      last = scroller.scrollTop;
      if (still < 3 || last === 0) return requestAnimationFrame(step);
      const top = scroller.getBoundingClientRect().top;
      const page = [...document.querySelectorAll('#paginated-preview .paginated-page')].find(
        (p) => Math.abs(p.getBoundingClientRect().top - top) < 1,
      );
      done(page?.dataset.pageNum ?? `no page at the top (scrolled ${last} px)`);
    };
    requestAnimationFrame(step);
  });
  return settled;
}

appTest('a preview tab scrolls its section\'s first page to the top of the preview', async (sandbox) => {
  seedBigSheet(sandbox);
  const app = await sandbox.launch();
  assert.deepEqual(await tabTexts(app), ALL_TABS);
  const mouse = await realMouse(app, await windowTitle(app));

  for (const [label, heading] of [['3. Location', 'LOCATIONS'], ['5. Catering', 'CATERING'], ['4. Cast', 'CAST'], ['2. Crew + Calltimes', 'CREW']]) {
    const expected = await firstPageHeaded(app, heading);
    assert.ok(expected, `a page is headed ${heading}`);
    assert.equal(await clickTab(app, mouse, label), expected, label);
  }
  await app.quit();
});

appTest('switching Cast off takes it out of the preview and its tab, renumbers the tabs and marks the heading', async (sandbox) => {
  seedBigSheet(sandbox);
  const app = await sandbox.launch();
  const mouse = await realMouse(app, await windowTitle(app));
  const castSection = () =>
    app.run(() => {
      const section = document.getElementById('section-cast');
      const body = getComputedStyle(section.querySelector('.section-body'));
      return {
        heading: section.querySelector('.section-title').textContent,
        switchedOn: section.querySelector('[data-section-toggle]').checked,
        folded: section.classList.contains('collapsed'),
        body: [body.opacity, body.pointerEvents],
      };
    });
  // The body fades, so its opacity is read once the fade has ended.
  const expectCastSection = async (expected) => {
    await waitFor(async () => isDeepStrictEqual(await castSection(), expected), 'the Cast section to settle').catch(() => {});
    assert.deepEqual(await castSection(), expected);
  };
  const castInPreview = () =>
    app.run(() => ({
      heading: [...document.querySelectorAll('#paginated-preview .pdf-section-head')].some((head) => head.textContent.trim() === 'CAST'),
      people: document.getElementById('paginated-preview').innerText.includes('Cast Member 1'),
      pages: [...document.querySelectorAll('#paginated-preview .paginated-page[data-first-section]')].some((page) =>
        page.dataset.firstSection.split(' ').includes('4'),
      ),
    }));
  assert.deepEqual(await castInPreview(), { heading: true, people: true, pages: true });

  mouse.click(...(await pointIn(app, '#section-cast .section-head .switch', { reveal: true })));
  await app.waitUntil(() => document.querySelectorAll('#pdfTabs .ptab').length === 8, 'the Cast tab to go');
  assert.deepEqual(await tabTexts(app), ALL_TABS.filter((tab) => tab !== '4. Cast').map((tab, i) => tab.replace(/^\d+/, String(i + 1))));
  await expectCastSection({ heading: 'Cast · off', switchedOn: false, folded: false, body: ['0.4', 'none'] });
  assert.deepEqual(await castInPreview(), { heading: false, people: false, pages: false });
  assert.equal(await clickTab(app, mouse, '4. Catering'), await firstPageHeaded(app, 'CATERING'));

  mouse.click(...(await pointIn(app, '#section-cast .section-head .switch', { reveal: true })));
  await app.waitUntil(() => document.querySelectorAll('#pdfTabs .ptab').length === 9, 'the Cast tab to return');
  assert.deepEqual(await tabTexts(app), ALL_TABS);
  await expectCastSection({ heading: 'Cast', switchedOn: true, folded: false, body: ['1', 'auto'] });
  assert.deepEqual(await castInPreview(), { heading: true, people: true, pages: true });
  await app.quit();

  const store = sandbox.readStore();
  assert.equal(activeSheet(store).sections.cast, true);
});
