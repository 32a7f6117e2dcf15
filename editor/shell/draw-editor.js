// Drawing the whole editor from the record: at start-up, and whenever the
// record has been replaced. Drawing only reads the record.
import { state } from '../model/state.js';
import { beforeFirstPass, previewPagesShown, render } from '../output/render.js';
import { syncInputsFromData } from './bindings.js';
import { hasBeenDrawn, markUndrawn, redrawPanels } from './panels.js';
import { showView } from './views.js';
import { updateWindowTitle } from './window-title.js';

let belowFirstScreen = null;

// For the next drawing, at start-up: panels → the element each draws into.
// A long sheet's tables take most of the drawing, so a panel whose element
// lies below the first screen is drawn after the first paint instead, and
// before the sheet's first pass. Any redraw meanwhile draws it at once.
export function drawBelowFirstScreenAfterPaint(panelElements) {
  belowFirstScreen = panelElements;
}

export function drawEditor() {
  const later = belowFirstScreen;
  belowFirstScreen = null;
  drawAllBut(later);
  if (later) drawAfterFirstPaint(later);
}

// An opened document: the preview is painted first. The tables of
// `panelElements` (panel → the element it draws into) that lie below the
// editor's first screen are emptied at once, so that nothing of the last
// document shows or takes an edit, and drawn once the preview shows the
// document; they are marked busy until then. Any redraw meanwhile draws them
// at once.
export function drawEditorPreviewFirst(panelElements) {
  const later = new Map([...panelElements].filter(([, element]) => !isInView(element) && !holdsFocus(element)));
  markUndrawn(...later.keys());
  for (const element of later.values()) {
    element.replaceChildren();
    element.setAttribute('aria-busy', 'true');
  }
  drawAllBut(later);
  previewPagesShown().then(() => {
    redrawPanels(...owed(later));
    for (const element of later.values()) element.removeAttribute('aria-busy');
  });
}

function drawAllBut(later) {
  syncInputsFromData(new Set(later?.keys()));
  render();
  showView(state.data.activeView || 'callsheet');
  updateWindowTitle();
}

function drawAfterFirstPaint(panelElements) {
  // The layout read here is the one the first frame makes anyway.
  requestAnimationFrame(() => redrawPanels(...owed(panelElements).filter((name) => isInView(panelElements.get(name)))));
  beforeFirstPass(() => redrawPanels(...owed(panelElements)));
}

const owed = (panelElements) => [...panelElements.keys()].filter((name) => !hasBeenDrawn(name));

// On the first screen: shown, in a view not hidden and a section not closed, and above the window's foot.
function isInView(element) {
  return element.checkVisibility() && element.getBoundingClientRect().top < window.innerHeight;
}

function holdsFocus(element) {
  return element.contains(element.ownerDocument.activeElement);
}
