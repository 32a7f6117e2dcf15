// The app's store on disk, read and seeded with the sqlite3 command-line tool
// while the app is not running.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { ACTIVE_SHEET_KEY, REGISTRY_KEY_PREFIX } from '../../../editor/model/registry.js';

const SCHEMA = 'CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, value TEXT NOT NULL);';
const MAX_OUTPUT_BYTES = 1 << 30;

const sqlText = (text) => `'${text.replaceAll("'", "''")}'`;

export function readStore(dbPath) {
  const out = execFileSync('sqlite3', ['-readonly', '-json', dbPath, 'SELECT key, value FROM entries;'], {
    encoding: 'utf8',
    maxBuffer: MAX_OUTPUT_BYTES,
  });
  return new Map(JSON.parse(out || '[]').map(({ key, value }) => [key, value]));
}

// Values travel through files: they can be far larger than a command line.
export function seedStore(dbPath, entries) {
  const scratch = mkdtempSync(join(tmpdir(), 'tessaryn-seed-'));
  try {
    const inserts = Object.entries(entries).map(([key, value], i) => {
      const file = join(scratch, String(i));
      writeFileSync(file, value);
      return `INSERT OR REPLACE INTO entries VALUES (${sqlText(key)}, CAST(readfile(${sqlText(file)}) AS TEXT));`;
    });
    execFileSync('sqlite3', [dbPath], { input: [SCHEMA, ...inserts].join('\n') });
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
}

// The sheet a relaunch restores, and the registry, as the editor stores them.
export function activeSheetId(store) {
  return store.get(ACTIVE_SHEET_KEY) ?? null;
}

export function activeSheet(store) {
  return storedValue(store, `cs_${activeSheetId(store)}`);
}

// A stored record with its images in place: the editor stores each large
// image once under a key of its own and names that key where it stood.
const IMAGE_MARK = 'tessaryn-stored-image:';

export function storedValue(store, key) {
  return JSON.parse(store.get(key), (_field, value) => {
    if (typeof value !== 'string' || !value.startsWith(IMAGE_MARK)) return value;
    const named = value.slice(IMAGE_MARK.length);
    if (named.startsWith(IMAGE_MARK)) return named;
    assert.ok(store.has(named), `the image ${named} that ${key} names is stored`);
    return store.get(named);
  });
}

export function registeredSheets(store) {
  return [...store].filter(([key]) => key.startsWith(REGISTRY_KEY_PREFIX)).map(([, value]) => JSON.parse(value));
}

// The names of the contacts library's entries, each kept under a key of its own.
export function storedContactNames(store) {
  return [...store]
    .filter(([key]) => key.startsWith('callsheet_contact_v1_'))
    .map(([, value]) => JSON.parse(value).name)
    .sort();
}
