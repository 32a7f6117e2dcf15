import { test } from 'node:test';
import assert from 'node:assert/strict';
import { state } from '../../../editor/model/state.js';
import { blank } from '../../../editor/model/record.js';
import { fileState } from '../../../editor/model/file-state.js';
import { documentLabel } from '../../../editor/shell/window-title.js';

test('the document label is the file name, else the sheet name, else Untitled', () => {
  state.data = { ...blank(), name: 'Day 1' };
  const cases = [
    ['Shoot', 'Day 1', 'Shoot'],
    ['Untitled', 'Day 1', 'Day 1'],
    ['', 'Day 1', 'Day 1'],
    ['Untitled', '', 'Untitled'],
  ];
  for (const [documentName, name, expected] of cases) {
    fileState.documentName = documentName;
    state.data.name = name;
    assert.equal(documentLabel(), expected, `${documentName} / ${name}`);
  }
});
