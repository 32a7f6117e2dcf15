// Naming a document through the title chip: the name typed, the file it
// moves to, and what the rename popover says about where it lives.
import { dirnameOf } from '../../model/file-state.js';

const DOCUMENT_EXTENSION = /\.(tessaryn|marlowen)$/i;
const LEGACY_EXTENSION = /\.marlowen$/i;

export const NOT_YET_SAVED = 'Not yet saved — clicking Save chooses a location';
export const ROOT_FOLDER_TEXT = 'On this computer';

export function cleanDocumentName(typed) {
  return String(typed ?? '').trim().replace(DOCUMENT_EXTENSION, '');
}

// The file keeps its own kind: a legacy document stays a legacy document.
export function chipRenamePath(currentPath, cleanName) {
  const extension = LEGACY_EXTENSION.test(currentPath) ? '.marlowen' : '.tessaryn';
  return `${dirnameOf(currentPath)}/${cleanName}${extension}`;
}

export function popoverWhereText(currentPath) {
  if (!currentPath) return NOT_YET_SAVED;
  return dirnameOf(currentPath) || ROOT_FOLDER_TEXT;
}

export function popoverCommitLabel(currentPath) {
  return currentPath ? 'Rename' : 'Save…';
}
