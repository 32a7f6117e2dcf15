// Static inputs write straight into the record; refilling the editor puts
// the record back into them and redraws every table.
import { state } from '../model/state.js';
import { syncBrandProfileToApp } from '../model/storage.js';
import { COMING_INPUTS } from './coming-features.js';
import { commitEdit } from './commit-edit.js';
import { EDITS } from './edits.js';
import { BOUND_FIELDS, readField, refreshesOverrideCopies, setByPath, sheetNameFromJob } from './field-paths.js';
import { EDITOR_PANELS, redrawPanels } from './panels.js';
import { updateWindowTitle } from './window-title.js';

const NAMING_PATHS = new Set(['job.product', 'job.title']);

// Returns what changed in the record, as commitEdit takes it: the field of
// the top-level part the path leads into, or nothing to name when the sheet's
// name followed the edit.
function setField(path, value) {
  setByPath(state.data, path, value);
  const renamed = NAMING_PATHS.has(path) && renameSheetFromJob();
  if (path.startsWith('brand.')) syncBrandProfileToApp();
  if (renamed) return undefined;
  const [part, field] = path.split('.');
  return { part, field };
}

function renameSheetFromJob() {
  const name = sheetNameFromJob(state.data.job);
  if (name === state.data.name) return false;
  state.data.name = name;
  updateWindowTitle();
  return true;
}

function setVal(id, v) {
  const input = document.getElementById(id);
  if (input) input.value = v ?? '';
}

export function refillBoundInputs(include = () => true) {
  for (const field of BOUND_FIELDS) {
    if (include(field)) setVal(field.id, readField(field));
  }
}

// `later`: panels left for the caller to draw.
export function syncInputsFromData(later = new Set()) {
  refillBoundInputs();
  redrawPanels(...EDITOR_PANELS.filter((name) => !later.has(name)));
}

// Wires every bound input; one missing from the page must be declared as
// coming with its feature.
export function bindFields(root = document) {
  const missing = [];
  for (const field of BOUND_FIELDS) {
    const input = root.querySelector(`#${field.id}`);
    if (input) input.addEventListener('input', () => editField(field, input));
    else if (!COMING_INPUTS.has(field.id)) missing.push(field.id);
  }
  if (missing.length) throw new Error(`Bound inputs missing from the page: ${missing.join(', ')}`);
}

function editField(field, input) {
  const changed = setField(field.path, input.value);
  if (field.mirror) setVal(field.mirror, input.value);
  if (refreshesOverrideCopies(field.path)) refillBoundInputs((f) => f.overrideCopy);
  commitEdit(editKind(field), changed);
}

function editKind(field) {
  if (field.overrideCopy || refreshesOverrideCopies(field.path)) return EDITS.brandText;
  // The logo slots show the company name while there is no logo.
  if (field.path === 'brand.companyName') return EDITS.brandName;
  return EDITS.boundField;
}
