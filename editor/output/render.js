// The live preview: owns the DOM under the preview root — the tab strip, the
// section containers the sheet is composed into, and the A4 pages.
import { state } from '../model/state.js';
import { composeSections, pdfTabsModel } from './compose/index.js';
import { paginatePreview } from './paginate.js';
import { blockChanged, rowsChanged } from './block-revisions.js';
import { changedRows } from './compose/section-parts.js';
import { patchChildren, patchNode } from './dom-patch.js';
import { isLaidOut, unsizedImages } from './measure.js';
import { useImageAddresses } from './compose/urls.js';
import { displayImageUrl } from './image-sources.js';

const SECTION_COUNT = 9;

let view = null;
let pendingRender = null;
let pendingRepaginate = false;
let pagesOutdated = false;
let passesHeld = false;
// What changed in the record since it was last composed, as composeSections
// takes it: the rows named by the edits since, or null once an edit did not say.
let changedSinceComposed = new Map();
let composedRecord = null;
const afterRenderHooks = new Set();
const waitingForPages = new Set();
const awaitedImages = new WeakSet();

// `firstPassAfterPaint`: at start-up the editor is drawn first and the sheet
// composed and paginated once that has been painted.
export function mountPreview(root, { firstPassAfterPaint = false } = {}) {
  const doc = root.ownerDocument;
  useImageAddresses(displayImageUrl);
  const tabs = _element(doc, 'div', 'pdf-tabs', 'pdfTabs');
  const toolbar = _element(doc, 'div', 'pdf-toolbar', 'pdf-toolbar');
  const preview = _element(doc, 'div', 'paginated-preview', 'paginated-preview');
  const source = _element(doc, 'div', 'pdf-source', 'pdf-source');
  source.setAttribute('aria-hidden', 'true');
  const containers = new Map();
  for (let num = 1; num <= SECTION_COUNT; num++) {
    const container = _element(doc, 'div', 'pdf-page', `page${num}`);
    container.dataset.page = String(num);
    containers.set(container.id, container);
  }
  source.append(...containers.values());
  toolbar.append(tabs);
  root.replaceChildren(toolbar, preview, source);

  tabs.addEventListener('click', _onTabClick);
  new ResizeObserver(_repaginateIfOutdated).observe(preview);
  view = { tabs, preview, source, containers, composed: [] };
  if (firstPassAfterPaint) _holdPassesUntilPainted();
}

function _holdPassesUntilPainted() {
  passesHeld = true;
  pagesOutdated = true;
  view.preview.setAttribute('aria-busy', 'true');
  requestAnimationFrame(() =>
    setTimeout(() => {
      passesHeld = false;
      _render();
    }),
  );
}

// Logs instead of throwing: a broken section must not stop the editor.
// changed: { part, row } when that is all that changed since the last render
// (see commitEdit).
export function render(changed = undefined) {
  _noteChanged(changed);
  _render();
}

// For typing: one pass on the next frame, drawn in that frame, however many
// keystrokes come before it.
export function renderDebounced(changed = undefined) {
  _noteChanged(changed);
  if (pendingRender !== null) return;
  pendingRender = requestAnimationFrame(() => {
    pendingRender = null;
    _render();
  });
}

function _noteChanged(changed) {
  if (!changed) changedSinceComposed = null;
  else if (changedSinceComposed) {
    if (!changedSinceComposed.has(changed.part)) changedSinceComposed.set(changed.part, new Set());
    changedSinceComposed.get(changed.part).add(changed.row);
  }
}

function _render() {
  if (pendingRender !== null) {
    cancelAnimationFrame(pendingRender);
    pendingRender = null;
  }
  try {
    if (view && !passesHeld) {
      _composeChangedSections();
      _repaginateIfOutdated();
    }
  } catch (err) {
    console.error('render() failed', err);
  }
  _runAfterRenderHooks();
}

// Returns a function that removes the hook again.
export function onAfterRender(fn) {
  afterRenderHooks.add(fn);
  return () => afterRenderHooks.delete(fn);
}

export function renderPdfTabs() {
  if (!view) return;
  view.tabs.replaceChildren(...pdfTabsModel(state.data).map(_tabElement));
}

// Only a section whose inputs changed is composed again, and in its container
// only what its markup changed is patched: the rest keeps its layout and the
// page copies made of it. When only rows of its keyed tables changed, only
// those rows are parsed and patched.
function _composeChangedSections() {
  const last = view.composed;
  const changed = state.data === composedRecord ? changedSinceComposed : null;
  view.composed = composeSections(state.data, last, changed);
  changedSinceComposed = new Map();
  composedRecord = state.data;
  view.composed.forEach((section, i) => {
    if (last[i] === section) return;
    const rows = changedRows(last[i]?.parts, section.parts);
    if (rows ? rows.length === 0 : last[i]?.html === section.html) return;
    const container = view.containers.get(section.id);
    if (!_patchRows(container, rows)) _patchBlocks(container, section.html);
    pagesOutdated = true;
  });
}

// `changed` comes from changedRows; false when it is null or the container
// does not hold the tables it names.
function _patchRows(container, changed) {
  if (!changed) return false;
  const bodies = changed.map(({ key }) => container.querySelector(`:scope > table[data-rows="${key}"]`)?.tBodies[0]);
  const present = changed.every(({ rows }, t) => bodies[t] && rows.every(({ index }) => index < bodies[t].rows.length));
  if (!present) return false;
  const parsed = container.ownerDocument.createElement('template');
  changed.forEach(({ rows }, t) => {
    for (const { index, html } of rows) {
      parsed.innerHTML = html;
      patchNode(bodies[t].rows[index], parsed.content.firstElementChild);
    }
    rowsChanged(bodies[t].parentElement, rows.map(({ index }) => index));
  });
  return true;
}

// A block patched in place keeps its element, so the paginator is told; one
// added or replaced is new to it anyway.
function _patchBlocks(container, html) {
  const parsed = container.ownerDocument.createElement('template');
  parsed.innerHTML = html;
  for (const block of patchChildren(container, [...parsed.content.childNodes])) blockChanged(block);
}

// Resolves once the pages show the sheet as it is now: what the PDF will
// capture. The preview carries aria-busy until then.
export function previewPagesReady() {
  if (!view || !pagesOutdated) return Promise.resolve();
  return new Promise((resolve) => waitingForPages.add(resolve));
}

// Unchanged blocks flow into the same pages, so only a change is paginated.
// Hidden, every block measures 0: the pages wait until the preview shows.
// An image without its size yet (a logo seen for the first time) would give
// other pages than the PDF: they wait for it too.
function _repaginateIfOutdated() {
  view.preview.toggleAttribute('aria-busy', pagesOutdated);
  if (!pagesOutdated || !isLaidOut(view.source) || !isLaidOut(view.preview)) return;
  const unsized = unsizedImages(view.source);
  if (unsized.length) {
    _repaginateWhenSized(unsized);
    return;
  }
  try {
    paginatePreview(view.source, view.preview);
  } catch (err) {
    console.warn('paginatePreview failed', err);
  }
  pagesOutdated = false;
  view.preview.removeAttribute('aria-busy');
  for (const resolve of waitingForPages) resolve();
  waitingForPages.clear();
}

function _repaginateWhenSized(images) {
  for (const img of images) {
    if (awaitedImages.has(img)) continue;
    awaitedImages.add(img);
    img.addEventListener('load', _scheduleRepaginate, { once: true });
    img.addEventListener('error', _scheduleRepaginate, { once: true });
  }
}

function _scheduleRepaginate() {
  pagesOutdated = true;
  if (pendingRepaginate) return;
  pendingRepaginate = true;
  requestAnimationFrame(() => {
    pendingRepaginate = false;
    _repaginateIfOutdated();
  });
}

function _runAfterRenderHooks() {
  for (const hook of afterRenderHooks) {
    try {
      hook();
    } catch (err) {
      console.warn('after render hook failed', err);
    }
  }
}

function _tabElement({ section, position, label }) {
  const tab = view.tabs.ownerDocument.createElement('div');
  tab.className = 'ptab';
  tab.dataset.page = String(section);
  tab.textContent = `${position}. ${label}`;
  return tab;
}

function _onTabClick(event) {
  const tab = event.target.closest('.ptab');
  if (!tab) return;
  const first = [...view.preview.querySelectorAll('.paginated-page[data-first-section]')]
    .find((page) => page.dataset.firstSection.split(' ').includes(tab.dataset.page));
  first?.scrollIntoView({ behavior: 'smooth', block: 'start' });
}

function _element(doc, tag, className, id) {
  const el = doc.createElement(tag);
  el.className = className;
  el.id = id;
  return el;
}
