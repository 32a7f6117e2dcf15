// Files dragged from the file manager into the running app, through the X
// server: a small GTK 4 program offers them as file managers do (a GDK file
// list), and the real pointer carries them into the window, where the host
// takes the drop and the page reads the files through it.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { join } from 'node:path';
import { appTest } from './support/harness.js';
import { activeSheet } from './support/store-file.js';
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

// Drags `files` from the stand-in file manager onto the element `selector`.
// Page functions: `dragOver` tells when the pointer is over the target, and
// `taken` when the page has taken the drop; the file manager stays till then.
async function dragFromFileManager(app, sandbox, files, selector, { dragOver, taken }) {
  const mouse = await realMouse(app, await windowTitle(app));
  const target = await pointIn(app, selector);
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
    if (dragOver) await app.waitUntil(dragOver, 'the pointer is over the target');
    mouse.up();
    await app.waitUntil(taken, 'the page takes the drop');
  } finally {
    await terminate(child.pid);
  }
}

appTest('files dropped from the file manager on the Attachments view are added to the sheet', async (sandbox) => {
  const menu = join(sandbox.root, 'Catering menu.pdf');
  const plan = join(sandbox.root, 'floor plan.png');
  writeFileSync(menu, Buffer.from('%PDF-1.4 menu\n'));
  writeFileSync(plan, Buffer.from(Array.from({ length: 5000 }, (_, i) => (i * 31) % 256)));

  const app = await sandbox.launch();
  await app.run(() => document.querySelector('.view-tab[data-view="attachments"]').click());
  await dragFromFileManager(app, sandbox, [menu, plan], '#attachmentsBody', {
    dragOver: () => document.getElementById('view-attachments').classList.contains('drag-over'),
    taken: () => document.querySelectorAll('#attachmentsBody .attachment-row').length === 2,
  });
  assert.equal(await app.run(() => document.getElementById('view-attachments').classList.contains('drag-over')), false);
  assert.match(await app.run(() => window.location.href), /^tessaryn:\/\/app\//);
  await app.quit();
  const attachments = activeSheet(sandbox.readStore()).attachments;
  const bytesOf = (entry) => Buffer.from(entry.dataUrl.slice(entry.dataUrl.indexOf(',') + 1), 'base64');
  assert.deepEqual(attachments.map((entry) => entry.mime), ['application/pdf', 'image/png']);
  assert.deepEqual(bytesOf(attachments[0]), readFileSync(menu));
  assert.deepEqual(bytesOf(attachments[1]), readFileSync(plan));
});

appTest('a vCard dropped from the file manager on the Library\'s contacts opens the import review', async (sandbox) => {
  const card = join(sandbox.root, 'Kim.vcf');
  writeFileSync(card, 'BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Kim Ode\r\nTEL;TYPE=cell:0499 000 111\r\nEND:VCARD\r\n');
  const app = await sandbox.launch();
  await app.run(() => document.querySelector('.view-tab[data-view="library"]').click());
  await dragFromFileManager(app, sandbox, [card], '#contactsListBody', {
    taken: () => !document.getElementById('pdfImportModal').hidden,
  });
  const review = await app.run(() => ({
    title: document.getElementById('pdfImportTitle').textContent,
    names: [...document.querySelectorAll('#pdfImportRows tr b')].map((name) => name.textContent),
  }));
  assert.deepEqual(review, { title: 'Import from vCard', names: ['Kim Ode'] });
  await app.quit();
});
