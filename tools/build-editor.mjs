// Builds the editor served by the host: index.html under a
// Content-Security-Policy that admits only the app's own files, which load
// editor/main.js and editor/styles/index.css as bundled by esbuild, plus the
// vendor libraries taken from node_modules. The host streams each file to the
// page a few kilobytes per turn of its main loop, so the script and the style
// sheet come as files of their own: the three arrive side by side rather than
// one after another inside the page. Writes the files and a manifest of them
// into the output folder (default build/editor-dist); nothing is written into
// the source tree. The version comes from CMake's project version.
//
//   node tools/build-editor.mjs [--out DIR] [--version X.Y.Z]

import { build } from 'esbuild';
import { copyFile, mkdir, readFile, writeFile } from 'node:fs/promises';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { packagedGazetteer } from './town-gazetteer.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const argument = (name) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : undefined;
};
const outDir = resolve(argument('--out') ?? join(root, 'build', 'editor-dist'));
const version = argument('--version') ?? '';

const SCRIPT_TAG = '<script type="module" src="main.js"></script>';
const STYLE_TAG = '<link rel="stylesheet" href="styles/index.css">';
const SCRIPT_FILE = 'main.js';
const STYLE_FILE = 'styles/index.css';

// Files the editor loads by relative path, from their npm packages.
const VENDOR_FILES = [
  ['node_modules/pdf-lib/dist/pdf-lib.min.js', 'vendor/pdf-lib.min.js'],
  ['node_modules/@supabase/supabase-js/dist/umd/supabase.js', 'vendor/supabase.min.js'],
  ['node_modules/pdfjs-dist/build/pdf.min.js', 'vendor/pdf.min.js'],
  ['node_modules/pdfjs-dist/build/pdf.worker.min.js', 'vendor/pdf.worker.min.js'],
];

async function bundle(entry, loader) {
  const result = await build({
    entryPoints: [join(root, 'editor', entry)],
    bundle: true,
    minify: true,
    write: false,
    format: loader === 'js' ? 'iife' : undefined,
    target: loader === 'js' ? 'es2022' : undefined,
    legalComments: 'none',
    define: loader === 'js' ? { __TESSARYN_VERSION__: JSON.stringify(version) } : undefined,
    logLevel: 'warning',
  });
  return result.outputFiles[0].text;
}

// Scripts of their own, each loaded only when first used.
const LIGHT_TIMES_FILE = 'light/light-times.js';
const CONTACT_FILES_FILE = 'vendor/contact-file-parsers.js';

async function bundleScript(entry, plugins = []) {
  const result = await build({
    entryPoints: [join(root, 'tools', entry)],
    bundle: true,
    minify: true,
    write: false,
    format: 'iife',
    target: 'es2022',
    legalComments: 'none',
    plugins,
    logLevel: 'warning',
  });
  return result.outputFiles[0].text;
}

async function bundleLightTimes() {
  const gazetteerText = await packagedGazetteer();
  const gazetteer = {
    name: 'gazetteer',
    setup(builder) {
      builder.onResolve({ filter: /^tessaryn:gazetteer$/ }, (args) => ({ path: args.path, namespace: 'gazetteer' }));
      builder.onLoad({ filter: /.*/, namespace: 'gazetteer' }, () => ({ contents: gazetteerText, loader: 'text' }));
    },
  };
  return bundleScript('light-times-entry.js', [gazetteer]);
}

function contentSecurityPolicy() {
  return [
    "default-src 'self'",
    "script-src 'self'",
    "style-src 'self' 'unsafe-inline'",
    "img-src 'self' data: blob:",
    "font-src 'self' data:",
    // The host adds the cloud project's origin to these sources as it serves the page.
    "connect-src 'self' data: blob:",
    "worker-src 'self'",
    "object-src 'none'",
    "frame-src 'none'",
    "base-uri 'none'",
    "form-action 'none'",
  ].join('; ');
}

// The bundle is a classic script: deferred, it runs once the page is parsed,
// as the module it replaces did.
function withPolicyAndScript(html) {
  for (const tag of [SCRIPT_TAG, STYLE_TAG]) {
    if (!html.includes(tag)) throw new Error(`editor/index.html must contain ${tag}`);
  }
  const meta = `<meta http-equiv="Content-Security-Policy" content="${contentSecurityPolicy()}">`;
  return html.replace('<head>', `<head>\n${meta}`).replace(SCRIPT_TAG, () => `<script defer src="${SCRIPT_FILE}"></script>`);
}

async function copyVendor(targetRoot) {
  for (const [from, to] of VENDOR_FILES) {
    await mkdir(dirname(join(targetRoot, to)), { recursive: true });
    await copyFile(join(root, from), join(targetRoot, to));
  }
}

async function main() {
  const [script, style, html, lightTimes, contactFiles] = await Promise.all([
    bundle('main.js', 'js'),
    bundle('styles/index.css', 'css'),
    readFile(join(root, 'editor', 'index.html'), 'utf8'),
    bundleLightTimes(),
    bundleScript('contact-files-entry.js'),
  ]);
  await copyVendor(outDir);
  await mkdir(join(outDir, dirname(LIGHT_TIMES_FILE)), { recursive: true });
  await mkdir(join(outDir, dirname(STYLE_FILE)), { recursive: true });
  await writeFile(join(outDir, 'index.html'), withPolicyAndScript(html));
  await writeFile(join(outDir, SCRIPT_FILE), script);
  await writeFile(join(outDir, STYLE_FILE), style);
  await writeFile(join(outDir, LIGHT_TIMES_FILE), lightTimes);
  await writeFile(join(outDir, CONTACT_FILES_FILE), contactFiles);
  const files = ['index.html', SCRIPT_FILE, STYLE_FILE, LIGHT_TIMES_FILE, CONTACT_FILES_FILE, ...VENDOR_FILES.map(([, to]) => to)];
  await writeFile(join(outDir, 'manifest.txt'), files.join('\n') + '\n');
  console.log(`editor built into ${relative(root, outDir) || outDir}`);
}

main().catch((err) => {
  console.error(err.message ?? err);
  process.exit(1);
});
