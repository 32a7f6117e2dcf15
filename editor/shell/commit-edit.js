// The one way an edit of the record is committed: the panels that show what
// changed are redrawn, the record is saved, and the preview follows.
import { save, syncBrandProfileToApp } from '../model/storage.js';
import { render, renderDebounced } from '../output/render.js';
import { PREVIEW } from './edits.js';
import { redrawPanels } from './panels.js';

const PAUSE_MS = 400;
const redrawnAfterPause = new Set();
let pauseTimer = null;

function redrawAfterPause(panels) {
  if (!panels.length) return;
  for (const panel of panels) redrawnAfterPause.add(panel);
  clearTimeout(pauseTimer);
  pauseTimer = setTimeout(() => {
    const due = [...redrawnAfterPause];
    redrawnAfterPause.clear();
    redrawPanels(...due);
  }, PAUSE_MS);
}

// edit: one of EDITS — { redraw: [panel…], preview: PREVIEW.now | PREVIEW.typing, afterPause?: [panel…], copiesBrand? }
// changed: { part, row } when the edit changed only that row of the record's
// list `part`, in place, or { part, field } when it changed only that field of
// the record's part `part`: the preview then compares and composes from that
// row or field alone.
export function commitEdit({ redraw, preview, afterPause = [], copiesBrand = false }, changed = undefined) {
  if (!Object.values(PREVIEW).includes(preview)) throw new Error(`Unknown preview timing: ${preview}`);
  redrawPanels(...redraw);
  redrawAfterPause(afterPause);
  if (copiesBrand) syncBrandProfileToApp();
  save();
  if (preview === PREVIEW.now) render(changed);
  else renderDebounced(changed);
}
