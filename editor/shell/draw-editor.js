// Drawing the whole editor from the record: at start-up, and whenever the
// record has been replaced.
import { state } from '../model/state.js';
import { render } from '../output/render.js';
import { syncInputsFromData } from './bindings.js';
import { switchView } from './views.js';
import { updateWindowTitle } from './window-title.js';

export function drawEditor() {
  syncInputsFromData();
  render();
  switchView(state.data.activeView || 'callsheet');
  updateWindowTitle();
}
