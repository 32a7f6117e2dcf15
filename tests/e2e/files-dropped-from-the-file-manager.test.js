// Files dragged from the file manager into the running app, through the X
// server: a small GTK 4 program offers them as file managers do (a GDK file
// list), and the real pointer carries them into the window, where the host
// takes the drop and the page reads the files through it: attachments, a
// location's map image, a call sheet PDF and a vCard for the contact imports.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { copyFileSync, readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { join } from 'node:path';
import { appTest } from './support/harness.js';
import { activeSheet } from './support/store-file.js';
import { pngImage } from './support/png-image.js';
import { callSheetRecord } from './call-sheet-documents.js';
import { terminate, track } from './support/processes.js';
import { pointIn, realMouse, waitFor, windowTitle } from './editor-actions.js';

const DRAG_FILES = fileURLToPath(new URL('../../build/tests/engine/drag_files', import.meta.url));

// The stand-in file manager's window, moved beside the app's.
async function showFileManager(pid) {
  const windowId = await waitFor(async () => {
    try {
      return execFileSync('xdotool', ['search', '--onlyvisible', '--pid', String(pid), '--name', '^Drag files$'], { encoding: 'utf8' }).trim().split('\n')[0];
    } catch {
      return null;
    }
  }, 'the file manager window');
  execFileSync('xdotool', ['windowmove', '--sync', windowId, '1300', '700']);
  const geometry = Object.fromEntries(
    execFileSync('xdotool', ['getwindowgeometry', '--shell', windowId], { encoding: 'utf8' }).trim().split('\n').map((line) => line.split('=')),
  );
  return { windowId, centre: [Number(geometry.X) + 60, Number(geometry.Y) + 50] };
}

// Carries `files` from the stand-in file manager to `target` (a page point),
// lets go once `marked` (a page function) shows the page takes them there,
// and waits for `received`: the file manager must serve the files until then.
async function dropFromFileManager(sandbox, app, { files, target, marked, received }) {
  const mouse = await realMouse(app, await windowTitle(app));
  const child = spawn(DRAG_FILES, files, { env: sandbox.env, stdio: 'ignore' });
  track(child.pid);
  try {
    const fileManager = await showFileManager(child.pid);
    // Without a window manager, a press reaches only the focused window.
    execFileSync('xdotool', ['windowfocus', '--sync', fileManager.windowId]);
    execFileSync('xdotool', ['mousemove', '--sync', ...fileManager.centre.map(String)]);
    mouse.down();
    execFileSync('xdotool', ['mousemove', '--sync', String(fileManager.centre[0] - 10), String(fileManager.centre[1] - 10)]);
    for (let step = 1; step <= 6; step += 1) mouse.moveTo(target[0] + step * 4, target[1] + step * 4);
    // A hand held over the window still moves a little: a file manager slow
    // to start its drag tells the window of none of the moves made before.
    let nudge = 0;
    await waitFor(async () => {
      nudge = 1 - nudge;
      mouse.moveTo(target[0] + 24 + nudge * 2, target[1] + 24 + nudge * 2);
      return app.run(marked);
    }, 'the drop target to be marked');
    mouse.up();
    await app.waitUntil(received, 'the dropped files are taken');
  } finally {
    await terminate(child.pid);
  }
}

const bytesOf = (dataUrl) => Buffer.from(dataUrl.slice(dataUrl.indexOf(',') + 1), 'base64');

appTest('files dropped from the file manager on the Attachments view are added to the sheet', async (sandbox) => {
  const menu = join(sandbox.root, 'Catering menu.pdf');
  const plan = join(sandbox.root, 'floor plan.png');
  writeFileSync(menu, Buffer.from('%PDF-1.4 menu\n'));
  writeFileSync(plan, Buffer.from(Array.from({ length: 5000 }, (_, i) => (i * 31) % 256)));

  const app = await sandbox.launch();
  await app.run(() => document.querySelector('.view-tab[data-view="attachments"]').click());
  await dropFromFileManager(sandbox, app, {
    files: [menu, plan],
    target: await pointIn(app, '#attachmentsBody'),
    marked: () => document.getElementById('view-attachments').classList.contains('drag-over'),
    received: () => document.querySelectorAll('#attachmentsBody .attachment-row').length === 2,
  });
  assert.equal(await app.run(() => document.getElementById('view-attachments').classList.contains('drag-over')), false);
  assert.match(await app.run(() => window.location.href), /^tessaryn:\/\/app\//);
  await app.quit();
  const attachments = activeSheet(sandbox.readStore()).attachments;
  assert.deepEqual(attachments.map((entry) => entry.mime), ['application/pdf', 'image/png']);
  assert.deepEqual(bytesOf(attachments[0].dataUrl), readFileSync(menu));
  assert.deepEqual(bytesOf(attachments[1].dataUrl), readFileSync(plan));
});

appTest('an image dropped on a location map’s dropzone becomes the map, in the editor and on the sheet', async (sandbox) => {
  const sheet = callSheetRecord({ title: 'Harbour drop' });
  const locId = sheet.location.day1[0].id;
  sandbox.seedStore({ callsheet_app_v1: JSON.stringify(sheet) });
  const photo = join(sandbox.root, 'site plan.png');
  writeFileSync(photo, pngImage(640, 400));

  const app = await sandbox.launch();
  await app.waitUntil(`return document.querySelector('.loc-map-slot[data-loc-id="${locId}"] .loc-map-head')`, 'the map section');
  await app.run((id) => document.querySelector(`.loc-map-slot[data-loc-id="${id}"] .loc-map-head`).click(), locId);
  await dropFromFileManager(sandbox, app, {
    files: [photo],
    target: await pointIn(app, `.loc-map-slot[data-loc-id="${locId}"] .lm-dropzone`, { reveal: true }),
    marked: `return document.querySelector('.loc-map-slot[data-loc-id="${locId}"] .lm-dropzone.drag-over')`,
    received: `return document.querySelector('#lm-svg-${locId} image')?.getAttribute('href')`,
  });
  const shown = await app.waitUntil(() => {
    const printed = document.querySelector('#paginated-preview .pdf-location-map svg');
    const status = document.querySelector('.loc-map-status').textContent;
    return printed && { status, viewBox: printed.getAttribute('viewBox'), image: Boolean(printed.querySelector('image[href]')) };
  }, 'the sheet prints the map');
  assert.deepEqual(shown, { status: 'Image loaded — add annotations', viewBox: '0 0 640 400', image: true });
  await app.quit();
  const { map } = activeSheet(sandbox.readStore()).location.day1[0];
  assert.deepEqual([map.imageWidth, map.imageHeight], [640, 400]);
  assert.deepEqual(bytesOf(map.imageUrl), readFileSync(photo));
});

appTest('a call sheet PDF dropped on the Library’s banner opens the review of its people', async (sandbox) => {
  const pdf = join(sandbox.root, 'Night Ferry_v3.pdf');
  copyFileSync(new URL('../editor/library/fixtures/two-tables-side-by-side.pdf', import.meta.url), pdf);
  const app = await sandbox.launch();
  await app.run(() => document.querySelector('.view-tab[data-view="library"]').click());
  await app.waitUntil(() => document.getElementById('pdfImportBanner').checkVisibility(), 'the import banner shows');
  await dropFromFileManager(sandbox, app, {
    files: [pdf],
    target: await pointIn(app, '#pdfImportBanner'),
    marked: () => document.getElementById('pdfImportBanner').classList.contains('drag-over'),
    received: () => !document.getElementById('pdfImportModal').hidden,
  });
  const review = await app.run(() => ({
    subtitle: document.getElementById('pdfImportSubtitle').textContent,
    rows: document.querySelectorAll('#pdfImportRows tr').length,
    marked: document.getElementById('pdfImportBanner').classList.contains('drag-over'),
  }));
  assert.deepEqual(review, { subtitle: 'Found 6 contacts — 6 new, 0 already in your Library.', rows: 6, marked: false });
  await app.quit();
});

appTest('a vCard dropped from the file manager on the Library\'s contacts opens the import review', async (sandbox) => {
  const card = join(sandbox.root, 'Kim.vcf');
  writeFileSync(card, 'BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Kim Ode\r\nTEL;TYPE=cell:0499 000 111\r\nEND:VCARD\r\n');
  const app = await sandbox.launch();
  await app.run(() => document.querySelector('.view-tab[data-view="library"]').click());
  await dropFromFileManager(sandbox, app, {
    files: [card],
    target: await pointIn(app, '#contactsListBody'),
    marked: () => document.getElementById('view-contacts').classList.contains('drag-over'),
    received: () => !document.getElementById('pdfImportModal').hidden,
  });
  const review = await app.run(() => ({
    title: document.getElementById('pdfImportTitle').textContent,
    names: [...document.querySelectorAll('#pdfImportRows tr b')].map((name) => name.textContent),
  }));
  assert.deepEqual(review, { title: 'Import from vCard', names: ['Kim Ode'] });
  await app.quit();
});
