// The one way an edit of the record is committed: the panels that show what
// changed are redrawn, the record is saved, and the preview follows.
import { save, syncBrandProfileToApp } from '../model/storage.js';
import { render, renderDebounced } from '../output/render.js';
import { PREVIEW } from './edits.js';
import { redrawPanels } from './panels.js';

// edit: one of EDITS — { redraw: [panel…], preview: PREVIEW.now | PREVIEW.typing, copiesBrand? }
export function commitEdit({ redraw, preview, copiesBrand = false }) {
  if (!Object.values(PREVIEW).includes(preview)) throw new Error(`Unknown preview timing: ${preview}`);
  redrawPanels(...redraw);
  if (copiesBrand) syncBrandProfileToApp();
  save();
  if (preview === PREVIEW.now) render();
  else renderDebounced();
}
