// Everything one test runs in: its own home, data, config and cache folders,
// one log for every process it starts, and the app launches it makes.
import { spawn } from 'node:child_process';
import { closeSync, mkdirSync, mkdtempSync, openSync, readdirSync, readFileSync, rmSync, statSync, writeSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { APP_BINARY, RunningApp } from './running-app.js';
import { readStore, seedStore } from './store-file.js';

const HAND_OVER_TIMEOUT_MS = 15_000;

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
  }

  async launch({ args = [], binary, readyTimeoutMs } = {}) {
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
    const logFd = this.openLog(`hand over ${path}`);
    const child = spawn(APP_BINARY, [path], { env: this.env, stdio: ['ignore', logFd, logFd] });
    closeSync(logFd);
    const exited = new Promise((resolve) => child.once('exit', (code, signal) => resolve(signal ?? code)));
    const timer = setTimeout(() => child.kill('SIGKILL'), HAND_OVER_TIMEOUT_MS);
    const status = await exited;
    clearTimeout(timer);
    return status;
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
    if (!keepFiles) rmSync(this.root, { recursive: true, force: true });
  }
}
