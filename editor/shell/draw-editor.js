// Drawing the whole editor from the record: at start-up, and whenever the
// record has been replaced. Drawing only reads the record.
import { state } from '../model/state.js';
import { beforeFirstPass, render } from '../output/render.js';
import { syncInputsFromData } from './bindings.js';
import { hasBeenDrawn, redrawPanels } from './panels.js';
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
  syncInputsFromData(new Set(later?.keys()));
  render();
  showView(state.data.activeView || 'callsheet');
  updateWindowTitle();
  if (later) drawAfterFirstPaint(later);
}

function drawAfterFirstPaint(panelElements) {
  const owed = () => [...panelElements.keys()].filter((name) => !hasBeenDrawn(name));
  // The layout read here is the one the first frame makes anyway.
  requestAnimationFrame(() => redrawPanels(...owed().filter((name) => isInView(panelElements.get(name)))));
  beforeFirstPass(() => redrawPanels(...owed()));
}

// On the first screen: shown, in a view not hidden and a section not closed, and above the window's foot.
function isInView(element) {
  return element.checkVisibility() && element.getBoundingClientRect().top < window.innerHeight;
}
