// The preview's zoom and its controls on the tab strip. Zoom is display only:
// the pages are drawn scaled (a transform on the preview), so their layout
// stays at 1:1, which the paginator measures them at.
// Export mode leaves the scale out altogether (editor.css), so the PDF never
// sees it. The setting lives in this window's session storage: every window
// keeps its own.
import { DEFAULT_ZOOM, FIT_PAGE, FIT_WIDTH, ACTUAL_SIZE, percentLabel, scaleFor, settingFromText, zoomForKey, zoomedIn, zoomedOut } from './zoom-levels.js';

const STORAGE_KEY = 'preview_zoom_v1';
const NAMED_SETTINGS = [
  [FIT_WIDTH, 'Fit width'],
  [FIT_PAGE, 'Fit page'],
  [ACTUAL_SIZE, percentLabel(1)],
];

let zoom = null;

// scroller: the pane that scrolls the pages (it takes the zoom keys while it
// or anything in it has focus); preview: the element holding the pages;
// strip: where the controls go.
export function mountPreviewZoom({ scroller, preview, strip }) {
  const controls = _controls(scroller.ownerDocument);
  strip.append(controls.group);
  zoom = { scroller, preview, controls, setting: _storedSetting(), scale: null };

  controls.zoomOut.addEventListener('click', () => _choose(zoomedOut(zoom.setting, _pane())));
  controls.zoomIn.addEventListener('click', () => _choose(zoomedIn(zoom.setting, _pane())));
  controls.select.addEventListener('change', () => _choose(settingFromText(controls.select.value)));
  scroller.addEventListener('keydown', _onKey);
  // Measuring the pane here would lay the whole window out before the
  // editor is drawn; the observer's first call comes with the first frame.
  new ResizeObserver(_apply).observe(scroller);
  new ResizeObserver(_noteHeight).observe(preview);
}

function _onKey(event) {
  const next = zoomForKey(event, zoom.setting, _pane());
  if (!next) return;
  event.preventDefault();
  _choose(next);
}

function _choose(setting) {
  zoom.setting = setting;
  sessionStorage.setItem(STORAGE_KEY, JSON.stringify(setting));
  _apply();
}

function _storedSetting() {
  const stored = sessionStorage.getItem(STORAGE_KEY);
  return stored === null ? DEFAULT_ZOOM : settingFromText(stored);
}

// The room the pages have: the pane inside its padding.
function _pane() {
  const { scroller } = zoom;
  const style = getComputedStyle(scroller);
  return {
    width: scroller.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight),
    height: scroller.clientHeight - parseFloat(style.paddingTop),
  };
}

function _apply() {
  const scale = scaleFor(zoom.setting, _pane());
  if (scale !== zoom.scale) _showAt(scale);
  _showSetting(scale);
}

// The part of the pages at the top of the pane stays there.
function _showAt(scale) {
  const { scroller, preview } = zoom;
  const top = preview.getBoundingClientRect().top - scroller.getBoundingClientRect().top + scroller.scrollTop;
  const into = scroller.scrollTop - top;
  const previous = zoom.scale ?? 1;
  scroller.style.setProperty('--preview-zoom', String(scale));
  zoom.scale = scale;
  if (into > 0) scroller.scrollTop = top + (into * scale) / previous;
}

// The pages' box keeps its 1:1 height in the layout; the pane is told it,
// so that it can make the box take the room the scaled pages take.
function _noteHeight([entry]) {
  zoom.scroller.style.setProperty('--preview-height', `${entry.borderBoxSize[0].blockSize}px`);
}

function _showSetting(scale) {
  const { select, zoomIn, zoomOut, custom } = zoom.controls;
  const named = NAMED_SETTINGS.some(([setting]) => _same(setting, zoom.setting));
  custom.hidden = named;
  custom.value = named ? '' : JSON.stringify(zoom.setting);
  custom.textContent = named ? '' : percentLabel(scale);
  select.value = JSON.stringify(zoom.setting);
  select.title = `Zoom: ${percentLabel(scale)}`;
  const atScale = { mode: 'scale', scale };
  zoomOut.disabled = _same(zoomedOut(zoom.setting, _pane()), atScale);
  zoomIn.disabled = _same(zoomedIn(zoom.setting, _pane()), atScale);
}

const _same = (a, b) => a.mode === b.mode && a.scale === b.scale;

function _controls(doc) {
  const group = doc.createElement('div');
  group.className = 'zoom-controls';
  group.setAttribute('role', 'group');
  group.setAttribute('aria-label', 'Zoom');
  const zoomOut = _iconButton(doc, 'icon-minus', 'Zoom out (Ctrl+−)');
  const zoomIn = _iconButton(doc, 'icon-plus', 'Zoom in (Ctrl++)');
  const select = doc.createElement('select');
  select.className = 'zoom-select';
  select.setAttribute('aria-label', 'Zoom');
  for (const [setting, label] of NAMED_SETTINGS) select.append(new Option(label, JSON.stringify(setting)));
  const custom = new Option('', '');
  select.append(custom);
  group.append(zoomOut, select, zoomIn);
  return { group, select, custom, zoomIn, zoomOut };
}

function _iconButton(doc, icon, label) {
  const button = doc.createElement('button');
  button.type = 'button';
  button.className = 'icon-button';
  button.title = label;
  button.setAttribute('aria-label', label);
  const glyph = doc.createElement('span');
  glyph.className = `icon ${icon}`;
  glyph.setAttribute('aria-hidden', 'true');
  button.append(glyph);
  return button;
}
