// The live preview: owns the DOM under the preview root — the tab strip, the
// section containers the sheet is composed into, and the A4 pages.
import { state } from '../model/state.js';
import { composeSections, pdfTabsModel } from './compose/index.js';
import { paginatePreview } from './paginate.js';
import { blockChanged, rowsChanged } from './block-revisions.js';
import { changedRows, changedTexts, partMarkup } from './compose/section-parts.js';
import { patchChildren, patchNode } from './dom-patch.js';
import { isLaidOut, unsizedImages } from './measure.js';
import { useImageAddresses } from './compose/urls.js';
import { displayImageSize, displayImageUrl, displayImageUrlWhenShown, hasWaitingImages, makeWaitingImages } from './image-sources.js';

const SECTION_COUNT = 9;
const PREVIEW_SHOWN_WAIT_MAX_MS = 3000;

let view = null;
let pendingRender = null;
let pendingRepaginate = false;
let pagesOutdated = false;
let passesHeld = false;
const beforeFirstPassTasks = [];
// What changed in the record since it was last composed, as composeSections
// takes it: the rows and fields named by the edits since, or null once an
// edit did not say.
let changedSinceComposed = new Map();
let composedRecord = null;
const afterRenderHooks = new Set();
// Per section container, how many top-level nodes each part of its section
// made: a part whose text changed is patched over its own nodes alone.
const nodesPerPart = new WeakMap();
const waitingForPages = new Set();
let makingImages = false;
let imagesMadeSinceComposed = false;
const awaitedImages = new WeakSet();

// `firstPassAfterPaint`: at start-up the editor is drawn first and the sheet
// composed and paginated once that has been painted.
export function mountPreview(root, { firstPassAfterPaint = false } = {}) {
  const doc = root.ownerDocument;
  useImageAddresses({ resolve: displayImageUrl, whenShown: displayImageUrlWhenShown, sizeOf: displayImageSize });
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
      try {
        for (const task of beforeFirstPassTasks.splice(0)) task();
      } finally {
        _render();
        performance.mark('first-pass');
      }
    }),
  );
}

// At start-up `task` runs after the editor's first paint, in the same task
// as the sheet's first pass and before it; later it runs at once.
export function beforeFirstPass(task) {
  if (passesHeld) beforeFirstPassTasks.push(task);
  else task();
}

// Logs instead of throwing: a broken section must not stop the editor.
// changed: { part, row } or { part, field } when that is all that changed
// since the last render (see commitEdit).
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
    changedSinceComposed.get(changed.part).add('field' in changed ? changed.field : changed.row);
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
// those rows are parsed and patched; when only some of its other parts
// changed, only those parts.
function _composeChangedSections() {
  const last = view.composed;
  // Once images that waited are made, every section is composed afresh: what
  // each read of the record is as it was, the addresses of its images are not.
  const afresh = imagesMadeSinceComposed;
  const changed = state.data === composedRecord && !afresh ? changedSinceComposed : null;
  view.composed = composeSections(state.data, afresh ? [] : last, changed);
  imagesMadeSinceComposed = false;
  changedSinceComposed = new Map();
  composedRecord = state.data;
  view.composed.forEach((section, i) => {
    if (last[i] !== section && _patchSection(view.containers.get(section.id), last[i], section)) pagesOutdated = true;
  });
}

// Returns whether the container changed.
function _patchSection(container, last, section) {
  const rows = changedRows(last?.parts, section.parts);
  if (rows?.length === 0) return false;
  if (_patchRows(container, rows)) return true;
  const texts = rows ? null : changedTexts(last?.parts, section.parts);
  if (texts?.length === 0) return false;
  if (_patchTexts(container, section.parts, texts)) return true;
  if (last?.html !== section.html) {
    _patchBlocks(container, section.parts);
    return true;
  }
  // The same markup cut into other parts: the nodes are counted again when next patched.
  nodesPerPart.delete(container);
  return false;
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

// `indices` come from changedTexts; false when they are null or the
// container does not hold the nodes its parts were counted to make.
function _patchTexts(container, parts, indices) {
  const counts = nodesPerPart.get(container);
  if (!indices || counts?.length !== parts.length) return false;
  if (counts.reduce((sum, n) => sum + n, 0) !== container.childNodes.length) return false;
  const parsed = container.ownerDocument.createElement('template');
  // From the last back, so that the nodes before each part stay where they were counted.
  for (const index of [...indices].reverse()) {
    const from = counts.slice(0, index).reduce((sum, n) => sum + n, 0);
    parsed.innerHTML = parts[index];
    const models = [...parsed.content.childNodes];
    _blocksChanged(patchChildren(container, models, from, from + counts[index]));
    counts[index] = models.length;
  }
  return true;
}

// Each part is parsed alone, to count the nodes it makes.
function _patchBlocks(container, parts) {
  const parsed = container.ownerDocument.createElement('template');
  const counts = [];
  const models = parts.flatMap((part) => {
    parsed.innerHTML = partMarkup(part);
    const nodes = [...parsed.content.childNodes];
    counts.push(nodes.length);
    return nodes;
  });
  _blocksChanged(patchChildren(container, models));
  nodesPerPart.set(container, counts);
}

// A block patched in place keeps its element, so the paginator is told; one
// added or replaced is new to it anyway.
function _blocksChanged(blocks) {
  for (const block of blocks) blockChanged(block);
}

// Resolves once the pages show the sheet as it is now, with every image:
// what the PDF will capture. The preview carries aria-busy until then.
export function previewPagesReady() {
  if (!view || (!pagesOutdated && !hasWaitingImages())) return Promise.resolve();
  return new Promise((resolve) => waitingForPages.add(resolve));
}

// As previewPagesReady, and once the images on the pages are decoded too.
export async function previewPagesDrawn() {
  await previewPagesReady();
  await _pageImagesDecoded();
}

// As previewPagesDrawn, and once two frames have put them on the screen:
// work that waits for this does not hold up the frames that show them. A
// preview that cannot draw (hidden) is waited for no longer than the cap.
export function previewPagesShown() {
  const shown = previewPagesDrawn().then(_afterFrame).then(_afterFrame);
  return Promise.race([shown, new Promise((resolve) => setTimeout(resolve, PREVIEW_SHOWN_WAIT_MAX_MS))]);
}

async function _pageImagesDecoded() {
  const images = view ? [...view.preview.querySelectorAll('img')] : [];
  await Promise.allSettled(images.map((img) => img.decode()));
}

const _afterFrame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));

// Unchanged blocks flow into the same pages, so only a change is paginated.
// Hidden, every block measures 0: the pages wait until the preview shows.
function _repaginateIfOutdated() {
  if (pagesOutdated && isLaidOut(view.source) && isLaidOut(view.preview)) _repaginate();
  _settle();
}

// An image without its size yet (a logo seen for the first time) would give
// other pages than the PDF: they wait for it too.
function _repaginate() {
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
}

// Pages that show the sheet with images still waiting are on the screen
// before those images are made, one at a time: the pass after shows them.
function _settle() {
  view.preview.toggleAttribute('aria-busy', pagesOutdated || hasWaitingImages());
  if (pagesOutdated) return;
  if (hasWaitingImages()) {
    _makeWaitingImagesWhenShown();
    return;
  }
  for (const resolve of waitingForPages) resolve();
  waitingForPages.clear();
}

function _makeWaitingImagesWhenShown() {
  if (makingImages) return;
  makingImages = true;
  _pageImagesDecoded()
    .then(_afterFrame)
    .then(_afterFrame)
    .then(makeWaitingImages)
    .finally(() => {
      makingImages = false;
      imagesMadeSinceComposed = true;
      render();
    });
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
