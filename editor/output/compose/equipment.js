// Section 6: the equipment departments, post production, production
// contacts, insurance and the safety notes. Section parts (section-parts.js).
import { effBrand } from '../../model/brand.js';
import { sectionEnabled } from '../../model/accessors.js';
import { DEPARTMENTS } from '../../model/record.js';
import { isDeptEnabled, isPseudoDeptEnabled } from '../../model/rules/departments.js';
import { DEPT_LEAD_PATTERNS, findAllCrewByRole, getDeptLead } from '../../model/rules/roles.js';
import { esc } from '../../model/escape.js';
import { addrLine, infoRow, infoTable, infoWideRow, keyedTable, multilineBlock, sectionHead, subHead } from './blocks.js';
import { inline, isSet, lines, upper } from './text.js';

const TABLE_STYLE = 'margin-top:8px';

function _hasLead(lead) {
  return Boolean(lead && (isSet(lead.name) || isSet(lead.phone)));
}

function _hasContent(deptKey, dept, lead, matches) {
  return (
    _hasLead(lead) ||
    matches.length > 0 ||
    isSet(dept.vendor) ||
    (dept.items ?? []).length > 0 ||
    isSet(dept.notes) ||
    (deptKey === 'camera' && isSet(dept.gearCheckDate))
  );
}

function _multiLeadRows(label, matches) {
  return matches.map((row, i) => {
    const role = isSet(row.role) ? `<span class="role"> · ${inline(row.role)}</span>` : '';
    return infoRow(i === 0 ? label : '', inline(row.name) + role, isSet(row.mobile) ? 'M' : '', inline(row.mobile));
  });
}

function _leadRows(label, dept, lead, matches) {
  if (matches.length > 0 && !isSet(dept.leadOverride?.name)) return _multiLeadRows(label, matches);
  if (_hasLead(lead)) return [infoRow(label, inline(lead.name), isSet(lead.phone) ? 'M' : '', inline(lead.phone))];
  return [`<tr><td class="lbl">${label}</td><td class="none" colspan="3">—</td></tr>`];
}

function _vendorRows(dept) {
  if (!isSet(dept.vendor)) return [];
  const rows = [infoRow('', inline(dept.vendor), isSet(dept.vendorPhone) ? 'T' : '', inline(dept.vendorPhone))];
  if (isSet(dept.vendorAddress)) rows.push(addrLine(inline(dept.vendorAddress)));
  if (isSet(dept.vendorContact)) rows.push(addrLine(inline(`Contact: ${dept.vendorContact}`)));
  return rows;
}

function _itemRows(items) {
  return (items ?? [])
    .filter((item) => isSet(item.label) || isSet(item.desc) || isSet(item.source))
    .map((item) => {
      const source = isSet(item.source) ? ` ex <span class="soft">${inline(item.source)}</span>` : '';
      return infoWideRow(inline(item.label), lines(item.desc) + source);
    });
}

// Section parts (section-parts.js): the heading and a keyed table, so a
// keystroke in an item patches that item's row alone; none without content.
export function renderDeptToPDF(data, deptKey, displayName, opts = {}) {
  const dept = data.equipment?.[deptKey];
  if (!dept || !isDeptEnabled(data, deptKey)) return [];
  const lead = getDeptLead(data, deptKey);
  const matches = opts.multiLead ? findAllCrewByRole(data.crew, DEPT_LEAD_PATTERNS[deptKey] ?? []) : [];
  if (!_hasContent(deptKey, dept, lead, matches)) return [];
  const label = esc(displayName);
  const rows = [
    ..._leadRows(label, dept, lead, matches),
    ..._vendorRows(dept),
    ..._itemRows(dept.items),
  ];
  if (isSet(dept.notes)) rows.push(addrLine(lines(dept.notes), 'note'));
  if (deptKey === 'camera' && isSet(dept.gearCheckDate)) {
    rows.push(infoWideRow('Gear Check &amp; Pick Up', inline(dept.gearCheckDate)));
  }
  return [subHead(displayName), keyedTable({ key: `dept-${deptKey}`, cls: 'pdf-info', rows, style: TABLE_STYLE })];
}

function _postBlock(data) {
  const post = data.post ?? {};
  if (!isPseudoDeptEnabled(data, 'post') || !isSet(post.name)) return '';
  const rows = [infoRow('POST HOUSE', inline(post.name), isSet(post.phone) ? 'T' : '', inline(post.phone))];
  if (isSet(post.address)) rows.push(addrLine(inline(post.address)));
  if (isSet(post.contact)) rows.push(infoWideRow('Contact', inline(post.contact)));
  if (isSet(post.editor)) rows.push(infoWideRow('Editor / Online', `<b>${inline(post.editor)}</b>`));
  if (isSet(post.grade)) rows.push(infoWideRow('Grade', `<b>${inline(post.grade)}</b>`));
  return subHead('POST PRODUCTION') + infoTable(rows, TABLE_STYLE);
}

function _productionContactsBlock(data) {
  const contacts = data.productionContacts ?? {};
  if (!isPseudoDeptEnabled(data, 'productionContacts')) return '';
  const rows = [];
  if (isSet(contacts.courier)) rows.push(infoWideRow('Local courier', inline(contacts.courier)));
  if (isSet(contacts.taxis)) rows.push(infoWideRow('Taxis', inline(contacts.taxis)));
  if (isSet(contacts.weather)) rows.push(infoWideRow('Weather', lines(contacts.weather)));
  if (rows.length === 0) return '';
  return subHead('PRODUCTION CONTACTS') + infoTable(rows, TABLE_STYLE);
}

function _insuranceBlock(data) {
  const insurance = data.insurance ?? {};
  if (!isPseudoDeptEnabled(data, 'insurance') || !isSet(insurance.name)) return '';
  const rows = [
    infoRow('INSURANCE COMPANY', upper(insurance.name), isSet(insurance.phone) ? 'T' : '', inline(insurance.phone)),
  ];
  if (isSet(insurance.contact)) rows.push(infoWideRow('Contact', inline(insurance.contact)));
  return subHead('INSURANCE') + infoTable(rows, TABLE_STYLE);
}

function _safetyNotes(data) {
  const notes = effBrand('safety', data);
  if (!sectionEnabled('safety', data) || !isSet(notes)) return '';
  return sectionHead('SAFETY NOTES') + multilineBlock(notes, 'font-size:10px;line-height:1.6;padding:6px 0');
}

export function composeEquipment(data) {
  if (!sectionEnabled('equipment', data)) return '';
  const departments = DEPARTMENTS.flatMap(({ key, heading, lead }) =>
    renderDeptToPDF(data, key, heading, { multiLead: lead === 'every' }),
  );
  return [
    sectionHead('EQUIPMENT & DEPARTMENTS'),
    ...departments,
    _postBlock(data) + _productionContactsBlock(data) + _insuranceBlock(data) + _safetyNotes(data),
  ];
}
