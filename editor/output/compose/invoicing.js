// Section 7: where and how to send invoices.
import { effInv, invoicingAdditionalNotes } from '../../model/brand.js';
import { sectionEnabled } from '../../model/accessors.js';
import { INVOICING_KEYS } from '../../model/record.js';
import { infoTable, infoWideRow, multilineBlock, sectionHead, subHead, textBlock } from './blocks.js';
import { inline, isSet } from './text.js';

const DEFAULT_HEADER_NOTE = 'PLEASE ENSURE YOU INVOICE WITHIN 7 DAYS OF FINAL SHOOT DATE';

function _effectiveInvoicing(data) {
  return Object.fromEntries(INVOICING_KEYS.map((key) => [key, effInv(key, data)]));
}

function _jobLine(job) {
  const parts = [];
  if (isSet(job.product)) parts.push(`<b>Job:</b> ${inline(job.product)}`);
  if (isSet(job.number)) parts.push(`<b>Job #:</b> ${inline(job.number)}`);
  return parts.join(' &nbsp; ');
}

function _recipientHtml(data, inv) {
  const brand = data.brand ?? {};
  const soft = (value) => `<span class="soft">${inline(value)}</span>`;
  const lines = [
    isSet(inv.recipientName) ? `<b>${inline(inv.recipientName)}</b>` : '',
    isSet(brand.companyName) ? inline(brand.companyName) : '',
    isSet(brand.address) ? soft(brand.address) : '',
    isSet(inv.recipientEmail) ? soft(inv.recipientEmail) : '',
    _jobLine(data.job ?? {}),
  ];
  return lines.filter((line) => line !== '').join('<br>');
}

function _payrollBlock(inv) {
  if (!isSet(inv.accountsEmail)) return '';
  return subHead('PAYROLL ENQUIRIES') + infoTable([infoWideRow('Email', inline(inv.accountsEmail))], 'margin-top:6px');
}

function _notesBlock(inv) {
  const notes = invoicingAdditionalNotes(inv);
  if (!isSet(notes)) return '';
  return (
    subHead('ADDITIONAL INVOICING INFORMATION') +
    multilineBlock(notes, 'font-size:10px;line-height:1.55;padding:6px 0')
  );
}

export function composeInvoicing(data) {
  if (!sectionEnabled('invoicing', data)) return '';
  const inv = _effectiveInvoicing(data);
  const headerNote = isSet(inv.headerNote) ? inv.headerNote : DEFAULT_HEADER_NOTE;
  return [
    sectionHead('INVOICING SUMMARY'),
    textBlock(inline(headerNote), 'text-align:center;font-weight:700;font-size:11px;letter-spacing:0.4px;padding:10px 0'),
    infoTable([infoWideRow('PLEASE SEND INVOICES TO', _recipientHtml(data, inv))], 'margin-top:6px'),
    _payrollBlock(inv),
    _notesBlock(inv),
  ].join('');
}
