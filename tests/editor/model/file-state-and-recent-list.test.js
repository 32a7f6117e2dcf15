import { test, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { freshWindow } from './fixtures/fresh-window.js';
import { state } from '../../../editor/model/state.js';
import { blank } from '../../../editor/model/record.js';
import { registryKey } from '../../../editor/model/registry.js';
import {
  MAX_RECENT,
  RECENT_KEY,
  basename,
  clearRecent,
  dirnameOf,
  fileState,
  getRecent,
  loadFileState,
  pushRecent,
  removeRecent,
  resetFileStateInMemory,
  saveFileState,
} from '../../../editor/model/file-state.js';

let backend;
beforeEach(() => {
  backend = freshWindow();
});

test('base names drop a document extension in any letter case', () => {
  const cases = [
    ['/Jobs/Shoot Day.TESSARYN', 'Shoot Day'],
    ['/Jobs/Old.marlowen', 'Old'],
    ['/Jobs/Shoot.json', 'Shoot.json'],
    ['/Jobs/', '/Jobs/'],
    ['Loose.tessaryn', 'Loose'],
    ['', ''],
    [null, ''],
  ];
  for (const [path, expected] of cases) assert.equal(basename(path), expected, String(path));
});

test('the folder of a path is empty at the root or without a slash', () => {
  const cases = [
    ['/Jobs/2024/Shoot.tessaryn', '/Jobs/2024'],
    ['/Shoot.tessaryn', ''],
    ['Shoot.tessaryn', ''],
    ['', ''],
  ];
  for (const [path, expected] of cases) assert.equal(dirnameOf(path), expected, path);
});

test('the file state is stored with its keys in order in its sheet\'s entry and restored', () => {
  state.data = { ...blank(), id: 'cs_shoot', name: 'Shoot day' };
  Object.assign(fileState, { isDirty: true, documentName: 'Shoot', currentFilePath: '/Jobs/Shoot.tessaryn' });
  saveFileState();
  assert.equal(
    JSON.stringify(JSON.parse(backend.getItem(registryKey('cs_shoot'))).file),
    '{"currentFilePath":"/Jobs/Shoot.tessaryn","documentName":"Shoot","isDirty":true}',
  );
  resetFileStateInMemory();
  assert.deepEqual(fileState, { currentFilePath: null, documentName: 'Untitled', isDirty: false });
  loadFileState('cs_shoot');
  assert.deepEqual(fileState, { currentFilePath: '/Jobs/Shoot.tessaryn', documentName: 'Shoot', isDirty: true });
  loadFileState('cs_other');
  assert.deepEqual(fileState, { currentFilePath: null, documentName: 'Untitled', isDirty: false }, 'another sheet starts without a file');
});

test('an unreadable file state starts the sheet without a file', () => {
  const cases = ['{ broken', '{"id":"cs_x","file":"not a record"}', '{"id":"cs_x","file":{"currentFilePath":7,"documentName":"","isDirty":"yes"}}'];
  for (const stored of cases) {
    backend.setItem(registryKey('cs_x'), stored);
    Object.assign(fileState, { isDirty: true, documentName: 'Kept?', currentFilePath: '/Jobs/Kept.tessaryn' });
    loadFileState('cs_x');
    assert.deepEqual(fileState, { currentFilePath: null, documentName: 'Untitled', isDirty: false }, stored);
  }
});

test('the recent list is most recent first, without duplicates, at most ten', () => {
  for (let i = 1; i <= 12; i++) pushRecent(`/Jobs/${i}.tessaryn`);
  pushRecent('/Jobs/5.tessaryn');
  const recent = getRecent();
  assert.equal(recent.length, MAX_RECENT);
  assert.deepEqual(recent.slice(0, 3), ['/Jobs/5.tessaryn', '/Jobs/12.tessaryn', '/Jobs/11.tessaryn']);
  assert.equal(new Set(recent).size, recent.length);
  assert.deepEqual(JSON.parse(backend.getItem(RECENT_KEY)), recent);

  removeRecent('/Jobs/12.tessaryn');
  assert.equal(getRecent()[1], '/Jobs/11.tessaryn');
  clearRecent();
  assert.deepEqual(getRecent(), []);
  backend.setItem(RECENT_KEY, '{"not": "a list"}');
  assert.deepEqual(getRecent(), []);
});
