// Files dragged from the file manager into the running app, through the X
// server: a small GTK 4 program offers them as file managers do (a GDK file
// list), and the real pointer carries them into the window. WebKitGTK 6.0
// hands such a drag to the page as text/uri-list and text/html only, with no
// files and an empty list, so the page cannot take them; what must hold is
// that the window stays with the editor.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { join } from 'node:path';
import { appTest } from './support/harness.js';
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

appTest('files dropped from the file manager never take the window away from the editor', async (sandbox) => {
  const menu = join(sandbox.root, 'Catering menu.pdf');
  writeFileSync(menu, Buffer.from('%PDF-1.4 menu\n'));

  const app = await sandbox.launch();
  await app.run(() => document.querySelector('.view-tab[data-view="attachments"]').click());
  const mouse = await realMouse(app, await windowTitle(app));
  const target = await pointIn(app, '#attachmentsBody');
  await app.run(() => {
    window.__dragSeen = [];
    for (const type of ['dragenter', 'mousemove']) {
      document.addEventListener(type, (event) => window.__dragSeen.push([type, [...(event.dataTransfer?.types ?? [])]]), true);
    }
  });
  const child = spawn(DRAG_FILES, [menu], { env: sandbox.env, stdio: 'ignore' });
  track(child.pid);
  try {
    const fileManager = await showFileManager(child.pid);
    // Without a window manager, a press reaches only the focused window.
    execFileSync('xdotool', ['windowfocus', '--sync', fileManager.windowId]);
    execFileSync('xdotool', ['mousemove', '--sync', ...fileManager.centre.map(String)]);
    mouse.down();
    execFileSync('xdotool', ['mousemove', '--sync', String(fileManager.centre[0] - 10), String(fileManager.centre[1] - 10)]);
    for (let step = 1; step <= 6; step += 1) mouse.moveTo(target[0] + step * 4, target[1] + step * 4);
    const entered = await app.waitUntil(() => window.__dragSeen.find(([type]) => type === 'dragenter'), 'the drag to enter the page');
    assert.deepEqual(entered[1].sort(), ['text/html', 'text/uri-list']);
    mouse.up();
    await app.run(() => (window.__dragSeen = []));
    mouse.moveTo(target[0] + 60, target[1] + 60);
    await app.waitUntil(() => window.__dragSeen.some(([type]) => type === 'mousemove'), 'the pointer to be the page\'s again');
  } finally {
    await terminate(child.pid);
  }
  assert.match(await app.run(() => window.location.href), /^tessaryn:\/\/app\//);
  assert.equal(await app.run(() => document.documentElement.dataset.ready), '1');
  assert.equal(await app.run(() => document.querySelectorAll('#attachmentsBody .attachment-row').length), 0);
});
