// Section 1: the job, the client, agency and production company, the shoot
// dates and the environmental policy.
import { effBrand } from '../../model/brand.js';
import { sectionEnabled } from '../../model/accessors.js';
import { esc } from '../../model/escape.js';
import { addrLine, contactRows, infoRow, infoTable, rule } from './blocks.js';
import { logoBarHtml } from './logo-bar.js';
import { inline, isSet, lines, upper } from './text.js';

function _jobTable(job) {
  const duration = isSet(job.duration) ? `<br><span class="dim">${inline(job.duration)}</span>` : '';
  return infoTable([
    infoRow('PRODUCT', upper(job.product)),
    infoRow('TITLE &amp; DURATION', inline(job.title) + duration),
  ]);
}

function _partyBlock(label, name, { contacts, address, phone } = {}) {
  const people = contacts ?? [];
  if (!isSet(name) && people.length === 0) return '';
  const rows = [infoRow(esc(label), upper(name), isSet(phone) ? 'T' : '', inline(phone))];
  if (isSet(address)) rows.push(addrLine(inline(address)));
  return infoTable([...rows, ...contactRows(people)]) + rule();
}

const LIGHT_FIELDS = ['firstLight', 'sunrise', 'sunset', 'lastLight'];

function _shootDatesTable(data) {
  const rows = [];
  const jobNumber = data.job?.number;
  if (isSet(jobNumber)) rows.push(`<tr><td class="lbl">JOB NO</td><td class="val">${inline(jobNumber)}</td></tr>`);
  const lightHeads = ['First Light', 'Sunrise', 'Sunset', 'Last Light'].map((h) => `<td class="hdr">${h}</td>`);
  rows.push(`<tr><td class="lbl">SHOOT DATES</td><td class="val"></td>${lightHeads.join('')}</tr>`);
  (data.days ?? []).forEach((day, i) => {
    const lights = LIGHT_FIELDS.map((field) => `<td>${inline(day[field])}</td>`).join('');
    rows.push(`<tr><td class="lbl">Shoot Day ${i + 1}</td><td class="val">${inline(day.date)}</td>${lights}</tr>`);
  });
  return infoTable(rows);
}

function _policyBox(data) {
  const policy = effBrand('sustainability', data);
  if (!sectionEnabled('sustainability', data) || !isSet(policy)) return '';
  return (
    '<div class="pdf-sustain"><div class="pdf-sustain-title">ENVIRONMENTAL POLICY</div>' +
    `<div class="pdf-sustain-body">${lines(policy)}</div></div>`
  );
}

// Section parts (section-parts.js).
export function composeProduction(data) {
  const brand = data.brand ?? {};
  return [
    logoBarHtml(data),
    '<div class="pdf-callsheet-bar">CALLSHEET</div>',
    _jobTable(data.job ?? {}),
    rule(),
    _partyBlock('CLIENT', data.client?.name, { contacts: data.client?.contacts }),
    _partyBlock('ADVERTISING AGENCY', data.agency?.name, { contacts: data.agency?.contacts, address: data.agency?.address }),
    _partyBlock('PRODUCTION COMPANY', brand.companyName, { contacts: brand.contacts, address: brand.address, phone: brand.phone }),
    _shootDatesTable(data),
    _policyBox(data),
  ];
}
