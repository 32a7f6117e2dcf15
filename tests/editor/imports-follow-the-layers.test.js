// The editor's layers: the model (record, storage, domain rules) imports
// nothing above it; output composes and draws the sheet from the model;
// libraries and the light-times feature build on the model; the shell
// reaches the output only through render.js, except the map editor, which
// draws with the printed map's own drawing; main.js wires everything together
// and may import anything.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const EDITOR = resolve(dirname(fileURLToPath(import.meta.url)), '../../editor');

const ALLOWED = {
  model: (target) => target.layer === 'model',
  output: (target) => ['model', 'output'].includes(target.layer),
  library: (target) => ['model', 'library'].includes(target.layer),
  distribution: (target) => ['model', 'distribution'].includes(target.layer),
  cloud: (target) => ['model', 'cloud'].includes(target.layer),
  'light-times': (target) => ['model', 'light-times'].includes(target.layer),
  shell: (target, source) =>
    ['model', 'shell', 'light-times'].includes(target.layer) ||
    target.path === 'output/render.js' ||
    (source.path.startsWith('shell/location-map-editor/') && target.path.startsWith('output/location-map/')),
  'main.js': () => true,
};

const IMPORT = /^\s*(?:import|export)\s+(?:[\w$*\s{},]*?\bfrom\s*)?['"]([^'"]+)['"]/gm;

function editorScripts(dir = EDITOR) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return editorScripts(path);
    return entry.name.endsWith('.js') ? [path] : [];
  });
}

function located(absolute) {
  const path = relative(EDITOR, absolute).split('\\').join('/');
  return { path, layer: path.split('/')[0] };
}

function importsOf(file) {
  const text = readFileSync(file, 'utf8');
  return [...text.matchAll(IMPORT)].map((match) => match[1]);
}

function layeringViolations() {
  const violations = [];
  for (const file of editorScripts()) {
    const source = located(file);
    const allowed = ALLOWED[source.layer];
    for (const specifier of importsOf(file)) {
      if (!specifier.startsWith('.')) {
        violations.push(`${source.path} imports the package ${specifier}; vendor code is loaded by the page`);
        continue;
      }
      const target = located(resolve(dirname(file), specifier));
      if (!allowed?.(target, source)) violations.push(`${source.path} → ${target.path}`);
    }
  }
  return violations;
}

test('every editor import follows the layers', () => {
  assert.deepEqual(layeringViolations(), []);
});

test('the import reader sees every form of static import the editor uses', () => {
  const forms = [
    "import { a } from './a.js';",
    "import * as b from '../b.js';",
    "import c from './c.js';",
    "import './d.js';",
    "export { e } from './e.js';",
    "import {\n  f,\n  g,\n} from './fg.js';",
    "export const NOT_AN_IMPORT = 'h';",
  ].join('\n');
  assert.deepEqual([...forms.matchAll(IMPORT)].map((m) => m[1]), ['./a.js', '../b.js', './c.js', './d.js', './e.js', './fg.js']);
});
