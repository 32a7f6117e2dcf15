// Before the document's record is let go (signing out wipes it from the
// device), an edited document is offered a save first. True when the
// producer let it go: saved, or chose not to.
import { fileState } from '../model/file-state.js';
import { chooseOne } from './choice-dialog.js';
import { fmSave } from './file-save.js';

export async function saveEditedDocumentFirst(action) {
  if (!fileState.isDirty) return true;
  const name = fileState.documentName || 'this call sheet';
  const answer = await chooseOne(`Save your changes to ${name} before you ${action}?`, {
    title: 'Unsaved changes',
    options: ['Save', 'Don’t save'],
    cancelLabel: 'Cancel',
  });
  if (answer === 1) return true;
  if (answer !== 0) return false;
  await fmSave();
  return !fileState.isDirty;
}
