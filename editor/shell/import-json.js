// Opening a document through the page's own file picker, where there is no
// desktop host to read files.
import { state } from '../model/state.js';
import { prepareDocument } from '../model/document-snapshot.js';
import { refillBoundInputs } from './bindings.js';
import { commitEdit } from './commit-edit.js';
import { EDITS } from './edits.js';
import { toast } from './toast.js';
import { updateWindowTitle } from './window-title.js';

export function mountImportPicker(picker) {
  picker.addEventListener('change', importJSON);
}

async function importJSON(event) {
  const picker = event.target;
  const [file] = picker.files;
  if (!file) return;
  try {
    state.data = prepareDocument(await file.text());
  } catch (err) {
    console.error('importJSON failed', err);
    toast('Import failed — invalid file');
    return;
  } finally {
    picker.value = '';
  }
  refillBoundInputs();
  commitEdit(EDITS.documentImported);
  updateWindowTitle();
  toast('Imported ✓');
}
