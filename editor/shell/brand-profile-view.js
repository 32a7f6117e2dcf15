// The Brand profile view: refilled from the sheet's brand whenever it is
// shown, with the suggested standing texts one click away.
import { state } from '../model/state.js';
import { suggestedText } from '../model/brand.js';
import { refillBoundInputs } from './bindings.js';
import { commitEdit } from './commit-edit.js';
import { simpleConfirm } from './confirm-dialog.js';
import { EDITS } from './edits.js';
import { PANEL, definePanel, redrawPanels } from './panels.js';
import { toast } from './toast.js';

const isBrandField = (field) => field.path.startsWith('brand.');

// suggestLinks: buttons whose data-suggest names the brand text they fill.
export function mountBrandProfileView({ suggestLinks }) {
  for (const link of suggestLinks) link.addEventListener('click', () => useDefaultBoilerplate(link.dataset.suggest));
  definePanel(PANEL.templatesView, () => {
    refillBoundInputs(isBrandField);
    redrawPanels(PANEL.brandContacts, PANEL.brandLogo);
  });
}

async function useDefaultBoilerplate(field) {
  if (String(state.data.brand[field] ?? '').trim() !== '') {
    if (!(await simpleConfirm('Replace current text with the suggested default?'))) return;
  }
  state.data.brand[field] = suggestedText(field);
  refillBoundInputs((f) => f.path === `brand.${field}` || f.overrideCopy);
  commitEdit(EDITS.brandDefaultText, { part: 'brand', field });
  toast('Default text applied');
}
