// Watching and ending the processes a test starts. The app is started by
// WebKitWebDriver, not by us, so it is found and watched through /proc.
import { readdirSync, readFileSync } from 'node:fs';
import { setTimeout as sleep } from 'node:timers/promises';

const POLL_MS = 25;
const started = new Set();

// Whatever happens to the test process, nothing it started outlives it.
process.once('exit', () => {
  for (const pid of started) signal(pid, 'SIGKILL');
});

export function track(pid) {
  started.add(pid);
}

function statFields(pid) {
  const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
  // The command name in parentheses may itself contain spaces.
  return stat.slice(stat.lastIndexOf(')') + 2).split(' ');
}

// A process that has exited but is not reaped yet counts as gone.
export function isRunning(pid) {
  try {
    return statFields(pid)[0] !== 'Z';
  } catch {
    return false;
  }
}

function parentPids() {
  const parents = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      parents.set(Number(entry), Number(statFields(entry)[1]));
    } catch {
      // It ended while we looked.
    }
  }
  return parents;
}

function commandOf(pid) {
  try {
    return readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
  } catch {
    return null;
  }
}

export function childPids(parentPid, command) {
  return [...parentPids()].filter(([pid, parent]) => parent === parentPid && commandOf(pid) === command).map(([pid]) => pid);
}

// The app's helpers (WebKit's web and network processes, their sandboxes).
export function descendantPids(rootPid) {
  const parents = parentPids();
  const found = [];
  const visit = (pid) => {
    for (const [child, parent] of parents) {
      if (parent !== pid) continue;
      found.push(child);
      visit(child);
    }
  };
  visit(rootPid);
  return found;
}

export async function waitForExit(pid, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  while (isRunning(pid)) {
    if (Date.now() > deadline) return false;
    await sleep(POLL_MS);
  }
  started.delete(pid);
  return true;
}

function signal(pid, name) {
  try {
    process.kill(pid, name);
  } catch {
    // Already gone.
  }
}

// Lets a process end by itself within `graceMs`, then ends it.
export async function awaitOrKill(pid, graceMs) {
  if (!(await waitForExit(pid, graceMs))) await terminate(pid);
}

// Asks politely first; the host quits cleanly on SIGTERM.
export async function terminate(pid, graceMs = 5000) {
  if (!isRunning(pid)) {
    started.delete(pid);
    return;
  }
  signal(pid, 'SIGTERM');
  if (await waitForExit(pid, graceMs)) return;
  signal(pid, 'SIGKILL');
  await waitForExit(pid, graceMs);
}
