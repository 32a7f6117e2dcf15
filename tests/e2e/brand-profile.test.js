// The brand in the running app: edited in the Brand profile view it seeds new
// windows while open sheets keep their own; this job's overrides, the logo
// picked through the page's file input and printed, and the two clears.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { By } from 'selenium-webdriver';
import { appTest } from './support/harness.js';
import { answerConfirm, answerPanels, clearField, expectToast, pickMenu, switchToWindow, waitFor } from './editor-actions.js';

const EXPORT_TIMEOUT_MS = 120_000;
const MAGENTA = [255, 0, 255];

// A flat magenta logo, padded with a comment to a few megabytes.
function writeLogo(path, megabytes) {
  const svg =
    '<svg xmlns="http://www.w3.org/2000/svg" width="220" height="56" viewBox="0 0 220 56">' +
    '<rect width="220" height="56" fill="#ff00ff"/></svg>' +
    `<!-- ${'x'.repeat(megabytes * 1024 * 1024)} -->`;
  writeFileSync(path, svg);
}

const inWindow = (app, sheet) =>
  switchToWindow(app, (id) => new URLSearchParams(location.search).get('sheet') === id, sheet);

const previewText = (app) => app.run(() => document.getElementById('paginated-preview').innerText);

const pagesSettled = (app) =>
  app.waitUntil(() => {
    const preview = document.getElementById('paginated-preview');
    return preview.querySelector('.paginated-page') && !preview.hasAttribute('aria-busy');
  }, 'the preview pages are up to date');

async function openNewWindow(app, known) {
  await pickMenu(app, 'new');
  const sheet = await waitFor(async () => {
    for (const handle of await app.driver.getAllWindowHandles()) {
      await app.driver.switchTo().window(handle);
      const id = await app.run(() => (document.documentElement.dataset.ready === '1' ? new URLSearchParams(location.search).get('sheet') : null)).catch(() => null);
      if (id && !known.includes(id)) return id;
    }
    return null;
  }, 'the new window');
  return sheet;
}

const brandFields = (app) =>
  app.run(() => ({
    name: document.getElementById('brandName').value,
    safety: document.getElementById('brandSafety').value,
    slot: document.getElementById('tmplLogoSlot').textContent,
  }));

appTest('the brand edited in its view seeds new windows, other sheets keep theirs, and clearing it empties the default', async (sandbox) => {
  const app = await sandbox.launch();
  await app.run(() => document.querySelector('.view-tab[data-view="templates"]').click());
  await app.typeInto('brandName', 'Northlight');
  assert.equal(await app.fieldValue('csbp_brandName'), 'Northlight', 'the call sheet copy follows');

  const second = await openNewWindow(app, []);
  await app.run(() => document.querySelector('.view-tab[data-view="templates"]').click());
  assert.deepEqual(await brandFields(app), { name: 'Northlight', safety: '', slot: 'Northlight' });

  // Back in the first window, the brand changes: the second sheet keeps its own.
  await switchToWindow(app, () => !new URLSearchParams(location.search).has('sheet'));
  await app.typeInto('brandSafety', 'Hard hats on set');
  await app.waitUntil(() => document.getElementById('cs_brandSafety').value === 'Hard hats on set', 'the sheet copy shows the brand text');
  await inWindow(app, second);
  assert.deepEqual(await brandFields(app), { name: 'Northlight', safety: '', slot: 'Northlight' });

  const third = await openNewWindow(app, [second]);
  assert.equal(await app.fieldValue('cs_brandSafety'), 'Hard hats on set', 'the last brand edited seeds the next window');

  await app.run(() => document.querySelector('.view-tab[data-view="templates"]').click());
  await app.run(() => document.getElementById('clearBrandProfileButton').click());
  await app.waitUntil(() => document.querySelector('.confirm-backdrop'), 'the confirmation shows');
  assert.deepEqual(
    await app.run(() => [document.getElementById('confirmTitle').textContent, document.querySelector('.confirm-backdrop .btn-danger').textContent]),
    ['Clear brand profile', 'Clear brand profile'],
  );
  await expectToast(app, () => answerConfirm(app, true), /^Brand profile cleared$/);
  assert.deepEqual(await brandFields(app), { name: '', safety: '', slot: 'Click to upload a logo (PNG or SVG)' });

  await openNewWindow(app, [second, third]);
  await app.run(() => document.querySelector('.view-tab[data-view="templates"]').click());
  assert.deepEqual(await brandFields(app), { name: '', safety: '', slot: 'Click to upload a logo (PNG or SVG)' });
  await app.quit();

  const store = sandbox.readStore();
  const { brandProfile } = JSON.parse(store.get('marlowen_app_v1'));
  assert.deepEqual([brandProfile.companyName, brandProfile.safety, brandProfile.logo, brandProfile.contacts], ['', '', null, []]);
  const secondBrand = JSON.parse(store.get(`cs_${second}`)).brand;
  assert.deepEqual([secondBrand.companyName, secondBrand.safety], ['Northlight', ''], 'the other sheet kept its own brand');
});

appTest('an empty override prints no policy until Reset; a picked logo prints, and removing it on the sheet hides it there only', async (sandbox) => {
  const dir = mkdtempSync(join(tmpdir(), 'tessaryn-brand-'));
  try {
    const logoPath = join(dir, 'logo.svg');
    const pdfPath = join(dir, 'sheet.pdf');
    writeLogo(logoPath, 3);
    const app = await sandbox.launch();

    await app.run(() => document.querySelector('.view-tab[data-view="templates"]').click());
    await app.typeInto('brandSustain', 'Bring a cup');
    await app.run(() => document.querySelector('.view-tab[data-view="callsheet"]').click());
    await pagesSettled(app);
    assert.match(await previewText(app), /ENVIRONMENTAL POLICY\s+Bring a cup/);

    await clearField(app, 'cs_brandSustain');
    await pagesSettled(app);
    assert.doesNotMatch(await previewText(app), /ENVIRONMENTAL POLICY/);
    const badge = () => app.run(() => [document.getElementById('csov-sustain').hidden, document.getElementById('csreset-sustain').hidden]);
    assert.deepEqual(await badge(), [false, false]);

    await expectToast(app, () => app.run(() => document.getElementById('csreset-sustain').click()), /^Reset to brand default ✓$/);
    await pagesSettled(app);
    assert.match(await previewText(app), /ENVIRONMENTAL POLICY\s+Bring a cup/);
    assert.equal(await app.fieldValue('cs_brandSustain'), 'Bring a cup');
    assert.deepEqual(await badge(), [true, true]);

    // The page's own file input; WebDriver hands it the file as a picker would.
    await expectToast(app, () => app.driver.findElement(By.id('csLogoFile')).sendKeys(logoPath), /^Logo uploaded ✓$/);
    await pagesSettled(app);
    assert.ok(await app.run(() => document.querySelector('#paginated-preview .pdf-logo-img')), 'the preview shows the logo');
    await answerPanels(app, [pdfPath]);
    await expectToast(app, () => pickMenu(app, 'export_pdf'), /^Saved PDF → /, EXPORT_TIMEOUT_MS);
    assert.ok(magentaPixels(pdfPath, dir) > 50, 'the logo is drawn on the first PDF page');

    await expectToast(app, () => app.run(() => document.getElementById('csLogoRemoveButton').click()), /^Logo removed for this call sheet only$/);
    await pagesSettled(app);
    assert.equal(await app.run(() => document.querySelector('#paginated-preview .pdf-logo-bar')), null, 'nothing printed in its place');
    await app.run(() => document.querySelector('.view-tab[data-view="templates"]').click());
    assert.ok(await app.run(() => document.querySelector('#tmplLogoSlot img')), 'the brand keeps its logo');
    await app.quit();
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

// Pixels of the logo's colour on the first page, rendered at a low resolution.
function magentaPixels(pdfPath, dir) {
  const base = join(dir, 'page');
  execFileSync('pdftoppm', ['-r', '36', '-f', '1', '-l', '1', '-singlefile', pdfPath, base]);
  const ppm = readFileSync(`${base}.ppm`);
  // Header: "P6\n<width> <height>\n255\n".
  let offset = 0;
  for (let fields = 0; fields < 4; offset++) if (/\s/.test(String.fromCharCode(ppm[offset]))) fields++;
  let count = 0;
  for (let i = offset; i + 2 < ppm.length; i += 3) {
    if (MAGENTA.every((value, c) => Math.abs(ppm[i + c] - value) < 24)) count++;
  }
  return count;
}
