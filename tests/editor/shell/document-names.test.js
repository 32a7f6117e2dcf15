import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  chipRenamePath,
  cleanDocumentName,
  NOT_YET_SAVED,
  popoverCommitLabel,
  popoverWhereText,
  ROOT_FOLDER_TEXT,
} from '../../../editor/shell/rules/document-names.js';

test('a name typed in the title chip loses surrounding space and a document extension', () => {
  const cases = [
    ['Wrap', 'Wrap'],
    ['  Wrap  ', 'Wrap'],
    ['Wrap.TESSARYN', 'Wrap'],
    ['Wrap.marlowen', 'Wrap'],
    ['Wrap.tessaryn.tessaryn', 'Wrap.tessaryn'],
    ['Wrap.json', 'Wrap.json'],
    ['.tessaryn', ''],
    ['   ', ''],
  ];
  for (const [typed, expected] of cases) assert.equal(cleanDocumentName(typed), expected, typed);
});

test('a chip rename moves the file within its folder and keeps its kind', () => {
  const cases = [
    ['/Jobs/Shoot.tessaryn', 'Wrap', '/Jobs/Wrap.tessaryn'],
    ['/Jobs/Shoot.marlowen', 'Wrap', '/Jobs/Wrap.marlowen'],
    ['/Jobs/Shoot.MARLOWEN', 'Wrap', '/Jobs/Wrap.marlowen'],
    ['/Jobs/Shoot.json', 'Wrap', '/Jobs/Wrap.tessaryn'],
    ['/Shoot.tessaryn', 'Wrap', '/Wrap.tessaryn'],
    ['/Jobs/Wrap.tessaryn', 'Wrap', '/Jobs/Wrap.tessaryn'],
  ];
  for (const [current, name, expected] of cases) assert.equal(chipRenamePath(current, name), expected, current);
});

test('the popover tells where the document lives and what committing does', () => {
  const cases = [
    ['/Jobs/2024/Shoot.tessaryn', '/Jobs/2024', 'Rename'],
    ['/Shoot.tessaryn', ROOT_FOLDER_TEXT, 'Rename'],
    [null, NOT_YET_SAVED, 'Save…'],
  ];
  for (const [path, where, label] of cases) {
    assert.equal(popoverWhereText(path), where, String(path));
    assert.equal(popoverCommitLabel(path), label, String(path));
  }
  assert.equal(ROOT_FOLDER_TEXT, 'On this computer');
});
