// The Equipment & Departments panel: a block per department with its lead,
// vendor, items and notes, then the post house, insurance and production
// contacts. Each block folds and switches off on its own, and keeps both
// flags in the sheet.
import { state } from '../model/state.js';
import { DEPARTMENTS } from '../model/record.js';
import {
  PSEUDO_DEPARTMENTS,
  crewLeads,
  ensureDept,
  ensureDeptItems,
  ensurePseudoDeptFlags,
  isDeptCollapsed,
  isDeptEnabled,
  isPseudoDeptCollapsed,
  isPseudoDeptEnabled,
  leadBadges,
  newEqItem,
} from '../model/rules/departments.js';
import { refillBoundInputs } from './bindings.js';
import { commitEdit } from './commit-edit.js';
import { EDITS } from './edits.js';
import { addButton, element } from './elements.js';
import { setByPath } from './field-paths.js';
import { PANEL, definePanel } from './panels.js';
import { createTable } from './table-controller.js';
import { deleteCell, headerCell, inputCell, rowElement, textInput } from './table-cells.js';

const OFF_SUFFIX = ' · off';
const DEPT_SWITCH_TITLE = 'Include this department on the PDF';
const ITEM_COLUMNS = [
  ['label', 'Item', 'Item', 'cell-role'],
  ['desc', 'Description', 'Description', 'cell-wide'],
  ['source', 'Source / supplier', 'optional — supplier name', 'cell-name'],
];
const VENDOR_FIELDS = [
  ['vendor', 'Name', 'Vendor'],
  ['vendorAddress', 'Address', ''],
  ['vendorPhone', 'Phone', ''],
  ['vendorContact', 'Contact', ''],
];
const EQUIPMENT_EDITS = { rows: EDITS.equipment.blocks, cell: EDITS.equipment.field };

let deptsContainer = null;
let pseudoBlocks = new Map();
const itemTables = new Map();

// depts: where the department blocks go; pseudoBlocks: the page's blocks of
// the pseudo-departments, whose inputs are bound by id.
export function mountEquipmentPanel({ depts, pseudo }) {
  deptsContainer = depts;
  pseudoBlocks = new Map(pseudo.map((block) => [block.dataset.pseudoDept, block]));
  for (const { key } of PSEUDO_DEPARTMENTS) {
    wireBlockHead(pseudoBlocks.get(key), () => togglePseudoDept(key), () => togglePseudoDeptEnabled(key));
  }
  for (const { key } of DEPARTMENTS) itemTables.set(key, itemTable(key));
  definePanel(PANEL.equipment, renderEquipmentPanel);
}

function renderEquipmentPanel() {
  deptsContainer.replaceChildren(...DEPARTMENTS.map(renderDeptBlock));
  for (const { key } of PSEUDO_DEPARTMENTS) renderPseudoDeptBlock(key);
}

function renderDeptBlock(cfg) {
  const dept = state.data.equipment?.[cfg.key] ?? {};
  const block = element('div', 'dept-block');
  block.dataset.dept = cfg.key;
  block.append(blockHead(cfg.title, DEPT_SWITCH_TITLE));
  wireBlockHead(block, () => toggleDept(cfg.key), () => toggleDeptEnabled(cfg.key));
  const body = element('div', 'dept-body');
  body.append(...leadLines(cfg), ...leadOverride(cfg, dept));
  if (cfg.hasVendor) body.append(...vendorFields(cfg.key, dept));
  body.append(...itemsPart(cfg.key), fieldGrid([multiLine(`equipment.${cfg.key}.notes`, 'Notes', dept.notes)]));
  if (cfg.key === 'camera') {
    body.append(fieldGrid([lineField('equipment.camera.gearCheckDate', 'Gear check date', dept.gearCheckDate, 'Gear-check date')]));
  }
  block.append(body);
  showBlockState(block, isDeptEnabled(state.data, cfg.key), isDeptCollapsed(state.data, cfg.key));
  return block;
}

function renderPseudoDeptBlock(key) {
  const block = pseudoBlocks.get(key);
  showBlockState(block, isPseudoDeptEnabled(state.data, key), isPseudoDeptCollapsed(state.data, key));
  refillBoundInputs((field) => block.contains(document.getElementById(field.id)));
}

function leadLines(cfg) {
  const { badges, note } = leadBadges(state.data, cfg);
  if (note) return [element('p', 'lead-note', note)];
  if (!badges.length) return [];
  const line = element('div', 'lead-badges');
  line.append(...badges.map((text) => element('span', 'lead-badge', text)));
  return [line];
}

// The lead found among the crew shows through as the placeholder.
function leadOverride(cfg, dept) {
  const found = crewLeads(state.data, cfg)[0];
  const path = `equipment.${cfg.key}.leadOverride`;
  return [
    element('h4', 'dept-label', 'Lead override'),
    fieldGrid([
      lineField(`${path}.name`, 'Name', dept.leadOverride?.name, found?.name ?? ''),
      lineField(`${path}.phone`, 'Phone', dept.leadOverride?.phone, found?.mobile ?? ''),
    ]),
  ];
}

function vendorFields(key, dept) {
  const label = element('h4', 'dept-label', 'Vendor / rental house ');
  label.append(element('span', 'dept-optional', '— optional'));
  return [label, fieldGrid(VENDOR_FIELDS.map(([field, text, placeholder]) => lineField(`equipment.${key}.${field}`, text, dept[field], placeholder)))];
}

function itemsPart(key) {
  const body = document.createElement('tbody');
  const table = itemTables.get(key);
  table.fill(body, (item, i) => itemRow(key, item, i), { columns: ITEM_COLUMNS.length + 1, emptyText: 'No items yet' });
  const head = document.createElement('thead');
  const headRow = document.createElement('tr');
  headRow.append(...ITEM_COLUMNS.map(([, heading]) => headerCell(heading)), headerCell('', { class: 'col-delete' }));
  head.append(headRow);
  const grid = element('table', 'data-table');
  grid.append(head, body);
  const wrap = element('div', 'table-wrap');
  wrap.append(grid);
  return [element('h4', 'dept-label', 'Items'), wrap, addButton('+ Add item', () => addEqItem(key))];
}

function itemRow(key, item, i) {
  const row = rowElement(i);
  row.append(
    ...ITEM_COLUMNS.map(([field, , placeholder, cls]) =>
      inputCell(item[field], (v) => onEqItemChange(key, i, field, v), { placeholder, class: cls }),
    ),
    deleteCell(() => removeEqItem(key, i)),
  );
  return row;
}

function itemTable(key) {
  return createTable({
    list: () => state.data.equipment?.[key]?.items,
    makeList: () => ensureDeptItems(state.data, key),
    newRow: newEqItem,
    edits: EQUIPMENT_EDITS,
  });
}

// An item deleted meanwhile takes no typing.
function onEqItemChange(key, i, field, value) {
  const table = itemTables.get(key);
  if (!table.list()[i]) return;
  table.setCell(i, field, value);
}

function addEqItem(key) {
  itemTables.get(key).add();
}

function removeEqItem(key, i) {
  itemTables.get(key).remove(i);
}

function toggleDept(key) {
  const dept = ensureDept(state.data, key);
  dept._collapsed = !isDeptCollapsed(state.data, key);
  commitEdit(EDITS.equipment.blocks);
}

function toggleDeptEnabled(key) {
  const dept = ensureDept(state.data, key);
  dept._enabled = !isDeptEnabled(state.data, key);
  commitEdit(EDITS.equipment.blocks);
}

function togglePseudoDept(key) {
  const flags = ensurePseudoDeptFlags(state.data, key);
  flags._collapsed = !isPseudoDeptCollapsed(state.data, key);
  commitEdit(EDITS.equipment.blocks);
}

function togglePseudoDeptEnabled(key) {
  const flags = ensurePseudoDeptFlags(state.data, key);
  flags._enabled = !isPseudoDeptEnabled(state.data, key);
  commitEdit(EDITS.equipment.blocks);
}

function blockHead(title, switchTitle) {
  const head = element('div', 'dept-head');
  head.tabIndex = 0;
  const heading = element('h3', 'dept-title', title);
  heading.append(element('span', 'dept-off'));
  const toggle = element('label', 'switch');
  toggle.title = switchTitle;
  const box = element('input');
  box.type = 'checkbox';
  box.dataset.deptSwitch = '';
  const track = element('span', 'switch-track');
  track.setAttribute('aria-hidden', 'true');
  toggle.append(box, track);
  const chevron = element('span', 'section-chevron');
  chevron.setAttribute('aria-hidden', 'true');
  head.append(heading, toggle, chevron);
  return head;
}

// The switch sits in the heading but must not fold the block.
function wireBlockHead(block, onFold, onSwitch) {
  const head = block.querySelector('.dept-head');
  head.addEventListener('click', onFold);
  head.addEventListener('keydown', (event) => {
    if (event.target !== head || (event.key !== 'Enter' && event.key !== ' ')) return;
    event.preventDefault();
    onFold();
  });
  const toggle = head.querySelector('.switch');
  toggle.addEventListener('click', (event) => event.stopPropagation());
  toggle.querySelector('input').addEventListener('change', onSwitch);
}

function showBlockState(block, enabled, collapsed) {
  block.classList.toggle('dept-disabled', !enabled);
  block.classList.toggle('collapsed', collapsed);
  block.querySelector('[data-dept-switch]').checked = enabled;
  block.querySelector('.dept-off').textContent = enabled ? '' : OFF_SUFFIX;
}

function fieldGrid(fields) {
  const grid = element('div', 'field-grid');
  grid.append(...fields);
  return grid;
}

// Inputs bound by path: typing writes the record and the preview follows at
// once; no redraw rebuilds them meanwhile.
function lineField(path, label, value, placeholder = '') {
  const input = textInput(value, (v) => setPathValue(path, v), { placeholder, 'data-path': path });
  return labelled(label, input, 2);
}

function multiLine(path, label, value) {
  const area = element('textarea');
  area.rows = 2;
  area.value = value ?? '';
  area.dataset.path = path;
  area.addEventListener('input', () => setPathValue(path, area.value));
  return labelled(label, area, 4);
}

function labelled(label, control, span) {
  const field = element('label', `field field-span-${span}`);
  field.append(element('span', 'field-label', label), control);
  return field;
}

function setPathValue(path, value) {
  ensureDept(state.data, path.split('.')[1]);
  setByPath(state.data, path, value);
  commitEdit(EDITS.equipment.field);
}
