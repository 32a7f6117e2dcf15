// Static inputs write straight into the record; refilling the editor puts
// the record back into them and redraws every table.
import { state } from '../model/state.js';
import { save, syncBrandProfileToApp } from '../model/storage.js';
import { render } from '../output/render.js';
import { BOUND_FIELDS, readField, refreshesOverrideCopies, setByPath, sheetNameFromJob } from './field-paths.js';
import { EDITOR_PANELS, PANEL, redrawPanels } from './panels.js';
import { updateWindowTitle } from './window-title.js';

const NAMING_PATHS = new Set(['job.product', 'job.title']);

export function onChange(input, path) {
  setByPath(state.data, path, input.value);
  if (NAMING_PATHS.has(path)) renameSheetFromJob();
  if (path.startsWith('brand.')) syncBrandProfileToApp();
  save();
  render();
}

function renameSheetFromJob() {
  const name = sheetNameFromJob(state.data.job);
  if (name === state.data.name) return;
  state.data.name = name;
  updateWindowTitle();
}

export function setVal(id, v) {
  const input = document.getElementById(id);
  if (input) input.value = v ?? '';
}

export function refillBoundInputs(include = () => true) {
  for (const field of BOUND_FIELDS) {
    if (include(field)) setVal(field.id, readField(field));
  }
}

export function syncInputsFromData() {
  refillBoundInputs();
  redrawPanels(...EDITOR_PANELS);
}

// Wires every bound input present in the page; inputs drawn later call
// onChange themselves.
export function bindFields(root = document) {
  for (const field of BOUND_FIELDS) {
    const input = root.querySelector(`#${field.id}`);
    input?.addEventListener('input', () => editField(field, input));
  }
}

function editField(field, input) {
  onChange(input, field.path);
  if (field.mirror) setVal(field.mirror, input.value);
  if (refreshesOverrideCopies(field.path)) refillBoundInputs((f) => f.overrideCopy);
  if (field.overrideCopy || refreshesOverrideCopies(field.path)) redrawPanels(PANEL.overrideBadges);
}
