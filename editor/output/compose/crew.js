// Section 2: the crew with their calls, booking agents, the social media
// policy and the call times of every day.
import { effBrand } from '../../model/brand.js';
import { sectionEnabled } from '../../model/accessors.js';
import { inferCrewCalltime } from '../../model/rules/calltimes.js';
import { cellsRow, emptyRow, headCells, listTable, multilineBlock, sectionHead, subHead } from './blocks.js';
import { peopleTable } from './people.js';
import { caps, inline, isSet } from './text.js';

function _agentsBlock(data) {
  const agents = data.agents ?? [];
  if (!sectionEnabled('bookingAgents', data) || agents.length === 0) return '';
  const rows = agents.map((a) => cellsRow([`<b>${inline(a.name)}</b>`, inline(a.phone), inline(a.email)]));
  return subHead('BOOKING AGENTS') + listTable({ cls: 'pdf-crew', head: headCells(['AGENCY', 'PHONE', 'EMAIL']), body: rows });
}

function _confidentialityBlock(data) {
  const policy = effBrand('confidentiality', data);
  if (!sectionEnabled('confidentiality', data) || !isSet(policy)) return '';
  return (
    subHead('CONFIDENTIALITY / SOCIAL MEDIA ETIQUETTE') +
    multilineBlock(policy, 'font-size:9.5px;line-height:1.55;padding:6px 0')
  );
}

const LIGHTS = [
  ['FL', 'firstLight'],
  ['SR', 'sunrise'],
  ['SS', 'sunset'],
  ['LL', 'lastLight'],
];

function _dayLabelRow(day) {
  const lights = LIGHTS.filter(([, field]) => isSet(day[field])).map(([abbr, field]) => `${abbr} ${day[field]}`);
  return (
    `<tr><td class="day-label" colspan="3">${inline(`${caps(day.label)} — ${caps(day.date)}`)} ` +
    `<span class="lights">${inline(lights.join(' / '))}</span></td></tr>`
  );
}

function _calltimeRow(ct) {
  return `<tr><td class="label">${inline(ct.label)}</td><td class="time">${inline(ct.time)}</td><td>${inline(ct.location)}</td></tr>`;
}

function _calltimesTable(days) {
  const rows = days.length
    ? days.flatMap((day) => [_dayLabelRow(day), ...(day.calltimes ?? []).map(_calltimeRow)])
    : [emptyRow('No calltimes added yet', 3)];
  return `<table class="pdf-calltimes"><tbody>${rows.join('')}</tbody></table>`;
}

// Section parts (section-parts.js).
export function composeCrew(data) {
  const days = data.days ?? [];
  return [
    sectionHead('CREW'),
    peopleTable({
      cls: 'pdf-crew',
      firstHeader: 'CREW',
      rows: data.crew ?? [],
      days,
      inferCall: inferCrewCalltime,
      emptyText: 'No crew added yet',
    }),
    _agentsBlock(data),
    _confidentialityBlock(data),
    sectionHead('CALLTIMES', 'margin-top:18px'),
    _calltimesTable(days),
  ];
}
