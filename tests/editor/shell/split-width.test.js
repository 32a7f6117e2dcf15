import { test } from 'node:test';
import assert from 'node:assert/strict';
import { clampEditorWidth, storedEditorWidth } from '../../../editor/shell/split-width.js';

test('the editor keeps 480 px and leaves the preview 320 px plus the handle', () => {
  assert.equal(clampEditorWidth(900, 1000), 674);
  assert.equal(clampEditorWidth(300, 1000), 480);
  assert.equal(clampEditorWidth(600, 1000), 600);
  // A window too narrow for both minimums still keeps the editor usable.
  assert.equal(clampEditorWidth(600, 700), 480);
});

test('only a non-zero stored width overrides the default', () => {
  for (const splitPos of [null, undefined, 0, '700', Number.NaN]) {
    assert.equal(storedEditorWidth(splitPos, 1400), null, String(splitPos));
  }
  assert.equal(storedEditorWidth(2000, 1400), 1074);
  assert.equal(storedEditorWidth(700, 1400), 700);
});
