// Drawing the whole editor from the record: at start-up, and whenever the
// record has been replaced. Drawing only reads the record.
import { state } from '../model/state.js';
import { render } from '../output/render.js';
import { syncInputsFromData } from './bindings.js';
import { showView } from './views.js';
import { updateWindowTitle } from './window-title.js';

export function drawEditor() {
  syncInputsFromData();
  render();
  showView(state.data.activeView || 'callsheet');
  updateWindowTitle();
}
