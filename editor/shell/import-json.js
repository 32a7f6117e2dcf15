// Opening a document through the page's own file picker, where there is no
// desktop host to read files.
import { state } from '../model/state.js';
import { save } from '../model/storage.js';
import { prepareDocument } from '../model/document-snapshot.js';
import { render } from '../output/render.js';
import { syncInputsFromData } from './bindings.js';
import { toast } from './toast.js';
import { updateWindowTitle } from './window-title.js';

export function mountImportPicker(picker) {
  picker.addEventListener('change', importJSON);
}

export async function importJSON(event) {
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
  save();
  syncInputsFromData();
  render();
  updateWindowTitle();
  toast('Imported ✓');
}
