// Every input id the shell binds is in the page, and every panel it names has
// a drawing function, unless it is declared as coming with a named feature.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { BOUND_FIELDS } from '../../../editor/shell/field-paths.js';
import { PANEL } from '../../../editor/shell/panels.js';
import { EDITS } from '../../../editor/shell/edits.js';
import { COMING_FEATURES, COMING_INPUTS, COMING_PANELS } from '../../../editor/shell/coming-features.js';

const EDITOR = resolve(dirname(fileURLToPath(import.meta.url)), '../../../editor');

const pageIds = new Set([...readFileSync(join(EDITOR, 'index.html'), 'utf8').matchAll(/\bid="([^"]+)"/g)].map((m) => m[1]));

function editorSources(dir = EDITOR) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return editorSources(path);
    return entry.name.endsWith('.js') ? [readFileSync(path, 'utf8')] : [];
  });
}

// A panel is drawn where a module registers its drawing function for it.
const drawnPanels = new Set(editorSources().flatMap((text) => [...text.matchAll(/definePanel\(PANEL\.(\w+)/g)].map((m) => m[1])));

const boundIds = [...new Set(BOUND_FIELDS.flatMap((field) => [field.id, field.mirror].filter(Boolean)))];
const panels = Object.values(PANEL);

function panelsOf(edits) {
  return 'redraw' in edits ? edits.redraw : Object.values(edits).flatMap(panelsOf);
}

test('every bound input is in the page or declared as coming, and nothing declared as coming is in the page yet', () => {
  assert.deepEqual(boundIds.filter((id) => !pageIds.has(id) && !COMING_INPUTS.has(id)), [], 'bound but missing from index.html');
  assert.deepEqual([...COMING_INPUTS.keys()].filter((id) => pageIds.has(id)), [], 'in index.html: no longer coming');
  assert.deepEqual([...COMING_INPUTS.keys()].filter((id) => !boundIds.includes(id)), [], 'declared as coming but not bound');
});

test('every panel is drawn or declared as coming, and nothing declared as coming is drawn yet', () => {
  assert.deepEqual(panels.filter((name) => !drawnPanels.has(name) && !COMING_PANELS.has(name)), [], 'no drawing function');
  assert.deepEqual([...COMING_PANELS.keys()].filter((name) => drawnPanels.has(name)), [], 'drawn: no longer coming');
  assert.deepEqual([...COMING_PANELS.keys()].filter((name) => !panels.includes(name)), [], 'declared as coming but not a panel');
  assert.deepEqual(panelsOf(EDITS).filter((name) => !panels.includes(name)), [], 'an edit redraws an unknown panel');
});

test('each coming part is declared once, with the feature it comes with', () => {
  const declared = COMING_FEATURES.flatMap(({ panels: p = [], inputs = [] }) => [...p, ...inputs]);
  assert.equal(new Set(declared).size, declared.length);
  for (const { feature } of COMING_FEATURES) assert.match(feature, /^[a-z][a-z -]+$/);
});
