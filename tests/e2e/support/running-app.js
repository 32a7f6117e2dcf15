// One running Tessaryn, driven through a WebDriver session on its web view.
import { fileURLToPath } from 'node:url';
import { performance } from 'node:perf_hooks';
import { By, WebDriver } from 'selenium-webdriver';
import { Executor, HttpClient } from 'selenium-webdriver/http/index.js';
import { startWebDriver } from './webdriver-server.js';
import { awaitOrKill, childPids, descendantPids, isRunning, terminate, track, waitForExit } from './processes.js';

export const APP_BINARY = fileURLToPath(new URL('../../../build/host/tessaryn', import.meta.url));

const READY_TIMEOUT_MS = 60_000;
const WAIT_TIMEOUT_MS = 15_000;
const POLL_MS = 100;
const SCRIPT_TIMEOUT_MS = 30_000;
const EXIT_TIMEOUT_MS = 20_000;
const SESSION_END_TIMEOUT_MS = 5_000;
const HELPER_EXIT_TIMEOUT_MS = 10_000;

const capabilities = (binary, args) => ({
  'webkitgtk:browserOptions': { binary, args: ['--automation', ...args] },
});

function withTimeout(promise, ms) {
  let timer;
  const expiry = new Promise((resolve) => (timer = setTimeout(resolve, ms)));
  return Promise.race([promise, expiry]).finally(() => clearTimeout(timer));
}

export class RunningApp {
  // Starts the app (`binary`, by default the build's; `args` after its own option) and waits until its editor
  // is ready. `startupMs` is the time from asking for the session, which
  // starts the app, to ready; `sessionAskedAt` the wall-clock time of asking.
  static async launch({ env, cwd, logFd, args = [], binary = APP_BINARY, readyTimeoutMs = READY_TIMEOUT_MS }) {
    const server = await startWebDriver({ env, cwd, logFd });
    const began = performance.now();
    const sessionAskedAt = Date.now();
    let driver = null;
    try {
      driver = await WebDriver.createSession(new Executor(new HttpClient(server.url)), capabilities(binary, args));
      await driver.getSession();
      const app = new RunningApp(server, driver, findAppPid(server.pid));
      await app.waitForReady(readyTimeoutMs);
      app.startupMs = performance.now() - began;
      app.sessionAskedAt = sessionAskedAt;
      return app;
    } catch (err) {
      await new RunningApp(server, driver, findAppPid(server.pid)).stop();
      throw err;
    }
  }

  constructor(server, driver, pid) {
    this.server = server;
    this.driver = driver;
    this.pid = pid;
    this.helpers = [];
  }

  // Ready, and the preview's pages drawn when the preview shows: the editor
  // draws them just after its first screen.
  async waitForReady(timeoutMs = READY_TIMEOUT_MS) {
    await this.driver.manage().setTimeouts({ script: SCRIPT_TIMEOUT_MS });
    await this.waitUntil(() => {
      const preview = document.getElementById('paginated-preview');
      return document.documentElement.dataset.ready === '1' && !(preview.hasAttribute('aria-busy') && preview.checkVisibility());
    }, 'the editor reports ready and its pages are drawn', timeoutMs);
  }

  // Polls a page function until it returns something truthy, and returns that.
  async waitUntil(pageFunction, description, timeoutMs = WAIT_TIMEOUT_MS) {
    const check = async () => {
      if (!isRunning(this.pid)) throw new Error(`The app exited while waiting until ${description}`);
      return this.run(pageFunction).catch(() => false);
    };
    return this.driver.wait(check, timeoutMs, `Gave up waiting until ${description}`, POLL_MS);
  }

  // Runs a function (or script text) in the page and returns its result.
  run(script, ...args) {
    return this.driver.executeScript(script, ...args);
  }

  // WebKitWebDriver cannot send key events to GTK 4 web views on Debian 12
  // (its input simulation is built only into the GTK 3 WebKit), so the text is
  // typed by the page's own editing command: one character per task at the
  // end of the field, each firing the input events a keystroke fires.
  async typeInto(elementId, text, { closeAfterLastKey = false } = {}) {
    const typed = await this.driver.executeAsyncScript(
      (id, characters, closeAfter, done) => {
        const field = document.getElementById(id);
        if (!field) return done(false);
        field.focus();
        // E-mail fields have no selection; focus leaves their caret at the end.
        if (field.selectionStart !== null) field.setSelectionRange(field.value.length, field.value.length);
        const typeFrom = (i) => {
          if (!document.execCommand('insertText', false, characters[i])) return done(false);
          if (i + 1 < characters.length) return setTimeout(() => typeFrom(i + 1));
          if (closeAfter) {
            const close = JSON.stringify({ method: 'window_close', params: {} });
            document.dispatchEvent(new CustomEvent('tessaryn-request', { detail: `close\n${close}` }));
          }
          done(true);
        };
        typeFrom(0);
      },
      elementId,
      [...text],
      closeAfterLastKey,
    );
    if (!typed) throw new Error(`Could not type into #${elementId}`);
  }

  // Types and closes the window in the same page task as the last keystroke,
  // as someone who closes the window the instant they finish typing. Returns
  // the time from the close to the process exit.
  typeThenQuit(elementId, text) {
    return this.timeUntilExit(() => this.typeInto(elementId, text, { closeAfterLastKey: true }));
  }

  fieldValue(elementId) {
    return this.driver.findElement(By.id(elementId)).getProperty('value');
  }

  // Sends request text (and the byte values `bytes` beside it, when given) to
  // the host's command handler as the page does (an event on the document
  // that the host's own script passes on) and returns the reply text.
  postCommand(requestText, bytes = null) {
    return this.driver.executeAsyncScript(
      (text, byteValues, done) => {
        const id = `test-${crypto.randomUUID()}`;
        const onReply = (event) => {
          if (!String(event.detail).startsWith(`${id}\n`)) return;
          document.removeEventListener('tessaryn-reply', onReply);
          done(event.detail.slice(id.length + 1));
        };
        document.addEventListener('tessaryn-reply', onReply);
        const request = `${id}\n${text}`;
        const detail = byteValues ? { request, bytes: new Uint8Array(byteValues) } : request;
        document.dispatchEvent(new CustomEvent('tessaryn-request', { detail }));
      },
      requestText,
      bytes,
    );
  }

  async windowCount() {
    return (await this.driver.getAllWindowHandles()).length;
  }

  // Closes every window the way its close control does, so the app exits by
  // itself after writing everything out. Returns the time from the first
  // close to the process exit.
  quit() {
    return this.timeUntilExit(async () => {
      for (const handle of await this.driver.getAllWindowHandles()) {
        await this.driver.switchTo().window(handle);
        const reply = JSON.parse(await this.postCommand(JSON.stringify({ method: 'window_close', params: {} })));
        if (!reply.ok) throw new Error(`window_close was refused: ${reply.error}`);
      }
    });
  }

  async timeUntilExit(closeWindows) {
    this.noteHelpers();
    const began = performance.now();
    await closeWindows();
    if (!(await waitForExit(this.pid, EXIT_TIMEOUT_MS))) {
      throw new Error(`The app did not exit within ${EXIT_TIMEOUT_MS} ms of closing its windows`);
    }
    const exitMs = performance.now() - began;
    await this.stop();
    return exitMs;
  }

  // Ends everything this launch started, whatever state it is in.
  async stop() {
    this.noteHelpers();
    if (this.driver) await withTimeout(this.driver.quit().catch(() => {}), SESSION_END_TIMEOUT_MS);
    this.driver = null;
    if (this.pid) await terminate(this.pid);
    await this.server.stop();
    await Promise.all(this.helpers.map((pid) => awaitOrKill(pid, HELPER_EXIT_TIMEOUT_MS)));
  }

  // WebKit's helper processes outlive the app briefly; they are waited for
  // so that no test leaves them to the next.
  noteHelpers() {
    if (!this.pid) return;
    for (const pid of descendantPids(this.pid)) {
      if (!this.helpers.includes(pid)) this.helpers.push(pid);
    }
  }
}

function findAppPid(driverPid) {
  const [pid] = childPids(driverPid, 'tessaryn');
  if (pid) track(pid);
  return pid;
}
