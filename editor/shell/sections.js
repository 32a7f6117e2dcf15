// Folding of the editor's sections, and the on/off switches of the optional ones.
import { state } from '../model/state.js';
import { isRecord, SECTION_DEFAULTS } from '../model/record.js';
import { sectionEnabled } from '../model/accessors.js';
import { commitEdit } from './commit-edit.js';
import { EDITS } from './edits.js';
import { PANEL, definePanel } from './panels.js';

const OFF_SUFFIX = ' · off';

let sectionElements = [];

export function mountSections(sections) {
  sectionElements = sections;
  for (const section of sections) wireSection(section);
  definePanel(PANEL.sectionSwitches, renderSectionShells);
}

function wireSection(section) {
  const head = section.querySelector('.section-head');
  head.addEventListener('click', () => toggle(head));
  head.addEventListener('keydown', (event) => {
    if (event.target !== head || (event.key !== 'Enter' && event.key !== ' ')) return;
    event.preventDefault();
    toggle(head);
  });
  const sectionSwitch = section.querySelector('.switch');
  if (!sectionSwitch) return;
  // The switch lives in the heading but must not fold the section.
  sectionSwitch.addEventListener('click', (event) => event.stopPropagation());
  sectionSwitch.querySelector('input').addEventListener('change', () => toggleSection(section.dataset.sectionKey));
}

// Folding is a view matter only and is not saved.
function toggle(head) {
  head.closest('.cs-section').classList.toggle('collapsed');
}

function toggleSection(key) {
  if (!isRecord(state.data.sections)) state.data.sections = { ...SECTION_DEFAULTS };
  state.data.sections[key] = !sectionEnabled(key);
  commitEdit(EDITS.sectionSwitch);
}

function renderSectionShells() {
  for (const section of sectionElements) {
    const key = section.dataset.sectionKey;
    if (!key) continue;
    const enabled = sectionEnabled(key);
    section.querySelector('[data-section-toggle]').checked = enabled;
    section.classList.toggle('section-disabled', !enabled);
    section.querySelector('.section-off').textContent = enabled ? '' : OFF_SUFFIX;
  }
}
