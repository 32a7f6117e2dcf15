// Everything one test runs in: its own home, data, config and cache folders,
// its own session bus, one log for every process it starts, and the app
// launches it makes.
import { spawn } from 'node:child_process';
import {
  chmodSync, closeSync, existsSync, mkdirSync, mkdtempSync, openSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync, writeSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { APP_BINARY, RunningApp } from './running-app.js';
import { readStore, seedStore } from './store-file.js';
import { startSessionBus } from './session-bus.js';

const HAND_OVER_TIMEOUT_MS = 15_000;

// The opener runs on its own, after the command that started it answered.
const OPENER_WAIT_MS = 15_000;

export class AppSandbox {
  constructor() {
    this.root = mkdtempSync(join(tmpdir(), 'tessaryn-e2e-'));
    this.logPath = join(this.root, 'app.log');
    this.env = { ...process.env };
    this.home = join(this.root, 'home');
    mkdirSync(this.home);
    this.env.HOME = this.home;
    for (const name of ['XDG_DATA_HOME', 'XDG_CONFIG_HOME', 'XDG_CACHE_HOME']) {
      this.env[name] = join(this.root, name.toLowerCase());
      mkdirSync(this.env[name]);
    }
    this.storePath = join(this.env.XDG_DATA_HOME, 'tessaryn', 'store.sqlite3');
    this.apps = [];
    this.bus = null;
  }

  // Started with the first process that needs it.
  sessionBus() {
    this.bus ??= startSessionBus({ root: this.root, env: this.env, openLog: (heading) => this.openLog(heading) });
    return this.bus;
  }

  async launch({ args = [], binary, readyTimeoutMs } = {}) {
    await this.sessionBus();
    const logFd = this.openLog(`launch ${this.apps.length + 1} ${binary ?? ''} ${args.join(' ')}`);
    try {
      const app = await RunningApp.launch({ env: this.env, cwd: this.root, logFd, args, binary, readyTimeoutMs });
      this.apps.push(app);
      return app;
    } finally {
      closeSync(logFd);
    }
  }

  // Starts a second `tessaryn PATH`, which hands the file to the running
  // instance and exits.
  async handOver(path) {
    await this.sessionBus();
    const logFd = this.openLog(`hand over ${path}`);
    const child = spawn(APP_BINARY, [path], { env: this.env, stdio: ['ignore', logFd, logFd] });
    closeSync(logFd);
    const exited = new Promise((resolve) => child.once('exit', (code, signal) => resolve(signal ?? code)));
    const timer = setTimeout(() => child.kill('SIGKILL'), HAND_OVER_TIMEOUT_MS);
    const status = await exited;
    clearTimeout(timer);
    return status;
  }

  // Replaces the desktop's opener for the apps this sandbox launches: it
  // notes each address it is given, one per line. The function returned
  // waits until `count` addresses are noted whole, and gives them.
  recordOpener() {
    const bin = join(this.root, 'bin');
    const opened = join(this.root, 'opened.txt');
    mkdirSync(bin, { recursive: true });
    writeFileSync(join(bin, 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$1" >> '${opened}'\n`);
    chmodSync(join(bin, 'xdg-open'), 0o755);
    this.env.PATH = `${bin}:${this.env.PATH}`;
    return async (count = 1) => {
      const deadline = Date.now() + OPENER_WAIT_MS;
      for (;;) {
        const text = existsSync(opened) ? readFileSync(opened, 'utf8') : '';
        const lines = text.slice(0, text.lastIndexOf('\n') + 1).split('\n').slice(0, -1);
        if (lines.length >= count) return lines;
        if (Date.now() > deadline) throw new Error(`The opener was handed ${lines.length} of ${count} addresses`);
        await sleep(50);
      }
    };
  }

  seedStore(entries) {
    mkdirSync(join(this.env.XDG_DATA_HOME, 'tessaryn'), { recursive: true });
    seedStore(this.storePath, entries);
  }

  readStore() {
    return readStore(this.storePath);
  }

  storeBytes() {
    const sizeOf = (path) => statSync(path, { throwIfNoEntry: false })?.size ?? 0;
    return sizeOf(this.storePath) + sizeOf(`${this.storePath}-wal`);
  }

  openLog(heading) {
    const fd = openSync(this.logPath, 'a');
    writeSync(fd, `=== ${heading}\n`);
    return fd;
  }

  printLog() {
    const log = readFileSync(this.logPath, { encoding: 'utf8', flag: 'a+' });
    console.error(`--- app and WebKitWebDriver output (${this.logPath}):\n${log || '(none)'}`);
    const cores = readdirSync(this.root).filter((name) => /^core(\.\d+)?$/.test(name));
    if (cores.length) console.error(`--- core dumps kept beside the log: ${cores.map((name) => join(this.root, name)).join(', ')}`);
  }

  async dispose({ keepFiles = false } = {}) {
    await Promise.all(this.apps.map((app) => app.stop()));
    await (await this.bus?.catch(() => null))?.stop();
    if (!keepFiles) rmSync(this.root, { recursive: true, force: true });
  }
}
