// File → New and the menu's keyboard shortcuts with several windows: keys are
// pressed in a real window through the X server, so they pass through GTK's
// accelerators and the host's relay to the focused window.
import assert from 'node:assert/strict';
import { appTest } from './support/harness.js';
import { registeredSheets } from './support/store-file.js';
import { pickMenu, pressKeysIn, switchToWindow, waitFor, windowTitle } from './editor-actions.js';

const BRAND_PROFILE = {
  logo: null,
  companyName: 'Northlight Pictures',
  address: '9 Dock Street',
  phone: '02 5550 1234',
  contacts: [{ role: 'Producer', name: 'Ada Brook', phone: '0400 000 001', email: 'ada@northlight.test' }],
  sustainability: 'Refill stations only.',
  confidentiality: '',
  safety: '',
};

// The window the app started with has no sheet in its address; File → New's do.
const newWindowSheet = () => new URLSearchParams(location.search).get('sheet');

const windowInfo = (app) =>
  app.run(() => ({
    title: document.title,
    jobTitle: document.getElementById('jobTitle').value,
    view: document.querySelector('.view:not([hidden])').id,
  }));

async function windowsReady(app, count) {
  await waitFor(async () => (await app.windowCount()) === count, `${count} windows`);
  const sheets = [];
  for (const handle of await app.driver.getAllWindowHandles()) {
    await app.driver.switchTo().window(handle);
    await app.waitForReady();
    sheets.push(await app.run(newWindowSheet));
  }
  return sheets;
}

const inFirstWindow = (app) => switchToWindow(app, () => !new URLSearchParams(location.search).has('sheet'));
const inNewWindow = (app, sheet) => switchToWindow(app, (id) => new URLSearchParams(location.search).get('sheet') === id, sheet);

function storedSheets(sandbox) {
  const store = sandbox.readStore();
  const slots = [...store.keys()].filter((key) => key.startsWith('cs_')).map((key) => JSON.parse(store.get(key)));
  return { registry: registeredSheets(store).map((entry) => entry.id), slots };
}

appTest('Ctrl+N opens a second window with a blank sheet carrying the brand defaults', async (sandbox) => {
  sandbox.seedStore({
    marlowen_app_v1: JSON.stringify({ openSheets: [], activeSheetId: null, brandProfile: BRAND_PROFILE }),
  });
  const app = await sandbox.launch();
  await app.typeInto('jobTitle', 'Harbour');

  await pressKeysIn('Harbour — Edited', ['ctrl+n']);
  const [newSheet] = (await windowsReady(app, 2)).filter(Boolean);
  assert.match(newSheet, /^cs_\d+_[0-9a-z]{1,5}$/);
  await inNewWindow(app, newSheet);
  assert.deepEqual(await windowInfo(app), { title: 'Untitled', jobTitle: '', view: 'view-callsheet' });

  await inFirstWindow(app);
  assert.deepEqual(await windowInfo(app), { title: 'Harbour — Edited', jobTitle: 'Harbour', view: 'view-callsheet' });
  await app.quit();

  const { registry, slots } = storedSheets(sandbox);
  const harbour = slots.find((sheet) => sheet.job.title === 'Harbour');
  const fresh = slots.find((sheet) => sheet.id === newSheet);
  assert.ok(harbour && fresh, 'both sheets are stored');
  assert.deepEqual({ name: fresh.name, job: fresh.job }, { name: 'Untitled', job: { number: '', title: '', product: '', duration: '' } });
  for (const [key, value] of Object.entries(BRAND_PROFILE)) assert.deepEqual(fresh.brand[key], value, key);
  assert.deepEqual(new Set(registry), new Set([harbour.id, newSheet]));
});

appTest('two windows opened at the same moment both keep their registry entries', async (sandbox) => {
  const app = await sandbox.launch();
  await app.run(() => {
    window.__tessarynHost.dispatch('menu', '"new"');
    window.__tessarynHost.dispatch('menu', '"new"');
  });
  const newSheets = (await windowsReady(app, 3)).filter(Boolean);
  assert.equal(new Set(newSheets).size, 2);
  await app.quit();
  const { registry, slots } = storedSheets(sandbox);
  assert.equal(registry.length, 3, JSON.stringify(registry));
  for (const sheet of newSheets) assert.ok(registry.includes(sheet), `${sheet} is in the registry`);
  assert.deepEqual(new Set(registry), new Set(slots.map((sheet) => sheet.id)));
});

appTest('a menu shortcut reaches only the focused window', async (sandbox) => {
  const app = await sandbox.launch();
  await app.typeInto('jobTitle', 'Harbour');
  await pickMenu(app, 'new');
  const [newSheet] = (await windowsReady(app, 2)).filter(Boolean);
  const viewIn = async (inWindow) => {
    await inWindow();
    return (await windowInfo(app)).view;
  };
  const first = () => viewIn(() => inFirstWindow(app));
  const second = () => viewIn(() => inNewWindow(app, newSheet));

  await pressKeysIn('Harbour — Edited', ['ctrl+1']);
  await waitFor(async () => (await first()) === 'view-templates', 'the first window to show the brand profile');
  assert.equal(await second(), 'view-callsheet');

  await pressKeysIn('Untitled', ['ctrl+3']);
  await waitFor(async () => (await second()) === 'view-contacts', 'the new window to show the library');
  assert.equal(await first(), 'view-templates');
  await inFirstWindow(app);
  assert.equal(await windowTitle(app), 'Harbour — Edited');
  await app.quit();
});
