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
export function pressKeysIn(title, keys) {
  const [windowId] = execFileSync('xdotool', ['search', '--name', `^${escapeRegExp(title)}$`], { encoding: 'utf8' })
    .trim()
    .split('\n');
  assert.ok(windowId, `no window titled ${title}`);
  execFileSync('xdotool', ['windowfocus', '--sync', windowId]);
  execFileSync('xdotool', ['key', '--clearmodifiers', ...keys]);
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
