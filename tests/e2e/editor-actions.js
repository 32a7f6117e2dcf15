// Driving the editor's file and export actions in the running app: menu
// picks delivered the way the host delivers them, queued answers for the
// native panels, the toast the editor reports with, and real key presses
// sent to a window through the X server.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { setTimeout as sleep } from 'node:timers/promises';

const POLL_MS = 50;
const WAIT_MS = 20_000;

// The host calls this one page function for every event it sends.
export function pickMenu(app, id) {
  return app.run((menuId) => window.__tessarynHost.dispatch('menu', JSON.stringify(menuId)), id);
}

// Each later open or save panel takes the next answer: a path, or null for Cancel.
export async function answerPanels(app, answers) {
  const request = JSON.stringify({ method: 'automation_answer_panels', params: { answers } });
  const reply = JSON.parse(await app.postCommand(request));
  assert.ok(reply.ok, `automation_answer_panels refused: ${reply.error}`);
}

// For checks beyond one page (several windows, the test's own state); a page
// alone is polled with app.waitUntil. A script sent while the host prints
// the page for a PDF capture can fail; such a failure counts as "not yet".
export async function waitFor(check, what, timeoutMs = WAIT_MS) {
  const deadline = Date.now() + timeoutMs;
  let lastError = null;
  for (;;) {
    const value = await check().catch((err) => void (lastError = err));
    if (value) return value;
    if (Date.now() > deadline) {
      throw new Error(`Timed out waiting for ${what}${lastError ? ` (last error: ${lastError.message})` : ''}`);
    }
    await sleep(POLL_MS);
  }
}

function toastText(app) {
  return app.run(() => document.getElementById('toast').textContent);
}

// Runs `action` and waits for a toast matching `pattern`; earlier toasts do not count.
export async function expectToast(app, action, pattern, timeoutMs = WAIT_MS) {
  await app.run(() => {
    document.getElementById('toast').textContent = '';
  });
  await action();
  let last = '';
  try {
    await waitFor(async () => pattern.test((last = await toastText(app))), `a toast matching ${pattern}`, timeoutMs);
  } catch (err) {
    err.message += ` (the toast says "${last}")`;
    throw err;
  }
  return last;
}

// An opened document's tables below the editor's first screen are drawn
// once its preview shows; until then they are marked busy.
export function editorDrawn(app) {
  return app.waitUntil(() => !document.querySelector('#editor [aria-busy]'), 'the editor has drawn the whole document');
}

export function windowTitle(app) {
  return app.run(() => document.title);
}

export function confirmDialogText(app) {
  return app.run(() => document.querySelector('.confirm-backdrop .modal-body')?.innerText ?? null);
}

export async function answerConfirm(app, yes) {
  await app.waitUntil(() => document.querySelector('.confirm-backdrop') !== null, 'the confirmation dialog shows');
  await app.run((answer) => document.querySelector(`.confirm-backdrop [data-answer="${answer}"]`).click(), yes ? 'yes' : 'no');
}

// A window of the app found by its title, focused, and sent keys as a person
// types them (XTEST), so they pass through GTK's accelerators.
export async function pressKeysIn(title, keys) {
  const windowId = await windowTitled(title);
  execFileSync('xdotool', ['windowfocus', '--sync', windowId]);
  execFileSync('xdotool', ['key', '--clearmodifiers', ...keys]);
}

// The page's title reaches the native window through the host and the X
// server some time after the page set it, so the window is waited for.
function windowTitled(title) {
  const search = () => {
    try {
      return execFileSync('xdotool', ['search', '--name', `^${escapeRegExp(title)}$`], { encoding: 'utf8' }).trim().split('\n')[0];
    } catch {
      return null; // xdotool fails when no window matches
    }
  };
  return waitFor(async () => search(), `a window titled ${title}`);
}

// The titles of the app's native windows, as the X server has them.
export function nativeWindowTitles(app) {
  const ids = execFileSync('xdotool', ['search', '--pid', String(app.pid)], { encoding: 'utf8' }).trim().split('\n');
  return ids.map((id) => execFileSync('xdotool', ['getwindowname', id], { encoding: 'utf8' }).replace(/\n$/, ''));
}

// The real mouse over the window titled `title`, addressed in the page's
// viewport coordinates. Where the web view sits inside the window depends on
// GTK's decorations, so it is measured: the pointer is moved and the page
// reports where it saw it. The window is focused first: without a window
// manager, presses on an unfocused window do not reach the page. The page
// sees the events a little later, so checks after them must wait.
export async function realMouse(app, title) {
  const windowId = await windowTitled(title);
  execFileSync('xdotool', ['windowfocus', '--sync', windowId]);
  const geometry = Object.fromEntries(
    execFileSync('xdotool', ['getwindowgeometry', '--shell', windowId], { encoding: 'utf8' })
      .trim()
      .split('\n')
      .map((line) => line.split('=')),
  );
  const xdotool = (...args) => execFileSync('xdotool', args.map(String));
  const seen = () => app.run(() => window.__seenPointer ?? null);
  await app.run(() => {
    window.__seenPointer = null;
    window.__notePointer = (event) => (window.__seenPointer = [event.clientX, event.clientY]);
    document.addEventListener('mousemove', window.__notePointer, true);
  });
  const centre = [Number(geometry.X) + Math.floor(geometry.WIDTH / 2), Number(geometry.Y) + Math.floor(geometry.HEIGHT / 2)];
  // Leaving first makes sure the page sees a movement even if the pointer was already there.
  xdotool('mousemove', '--sync', Number(geometry.X) + Number(geometry.WIDTH) + 20, Number(geometry.Y) + Number(geometry.HEIGHT) + 20);
  xdotool('mousemove', '--sync', centre[0] - 11, centre[1] - 7);
  const first = await waitFor(seen, 'the page to see the pointer');
  xdotool('mousemove', '--sync', ...centre);
  const second = await waitFor(async () => {
    const at = await seen();
    return at && at[0] === first[0] + 11 && at[1] === first[1] + 7 && at;
  }, 'the page to see the pointer move');
  await app.run(() => {
    document.removeEventListener('mousemove', window.__notePointer, true);
    delete window.__notePointer;
    delete window.__seenPointer;
  });
  const origin = [centre[0] - second[0], centre[1] - second[1]];
  const screen = (x, y) => [Math.round(origin[0] + x), Math.round(origin[1] + y)];
  const mouse = {
    moveTo: (x, y) => xdotool('mousemove', '--sync', ...screen(x, y)),
    down: () => xdotool('mousedown', '1'),
    up: () => xdotool('mouseup', '1'),
    click(x, y) {
      mouse.moveTo(x, y);
      xdotool('click', '1');
    },
    // Presses at `from` and moves to `to` through a few points on the way,
    // as a hand does; the button stays down until mouse.up().
    pressAndMove(from, to, steps = 6) {
      mouse.moveTo(...from);
      mouse.down();
      for (let i = 1; i <= steps; i++) {
        mouse.moveTo(from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps);
      }
    },
  };
  return mouse;
}

function escapeRegExp(text) {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

// Switches the WebDriver session to the window whose page passes `check`.
export async function switchToWindow(app, check, ...args) {
  for (const handle of await app.driver.getAllWindowHandles()) {
    await app.driver.switchTo().window(handle);
    if (await app.run(check, ...args).catch(() => false)) return handle;
  }
  throw new Error('No window passed the check');
}

// The viewport point at a fraction of an element's box. With `reveal` the
// element is first scrolled to the middle of its scroller, which moves every
// point measured before.
export function pointIn(app, selector, { x = 0.5, y = 0.5, reveal = false } = {}) {
  return app.run(
    (sel, fx, fy, scroll) => {
      const el = document.querySelector(sel);
      if (!el) return null;
      if (scroll) el.scrollIntoView({ block: 'center', inline: 'nearest' });
      const box = el.getBoundingClientRect();
      return [box.left + box.width * fx, box.top + box.height * fy];
    },
    selector,
    x,
    y,
    reveal,
  );
}

// Empties a field as a person does with select-all and Delete: one edit
// that fires the input events a keystroke fires.
export async function clearField(app, elementId) {
  const cleared = await app.run((id) => {
    const field = document.getElementById(id);
    if (!field) return false;
    field.focus();
    field.select();
    return document.execCommand('delete') && field.value === '';
  }, elementId);
  assert.ok(cleared, `could not clear #${elementId}`);
}

// Sets the preview's zoom as a person does: a choice of its menu by name
// ("Fit width", "100 %"), or a step with its buttons ("Zoom in", "Zoom out").
// Returns the scale the pages then show at.
export function zoomPreview(app, choice) {
  return app.run((pick) => {
    const controls = document.querySelector('#preview .zoom-controls');
    const select = controls.querySelector('select');
    const option = [...select.options].find((o) => o.text === pick);
    if (option) {
      select.value = option.value;
      select.dispatchEvent(new Event('change'));
    } else {
      controls.querySelector(`button[aria-label^="${pick}"]`).click();
    }
    return document.querySelector('#paginated-preview .paginated-page').getBoundingClientRect().width / ((210 * 96) / 25.4);
  }, choice);
}
