import { test } from 'node:test';
import assert from 'node:assert/strict';
import { composeInvoicing } from '../../../editor/output/compose/invoicing.js';
import { sheet, tableRows, textOf, topLevelBlocks } from './sheet-html.js';

test('a new sheet prints the default header note and an empty recipient', () => {
  const html = composeInvoicing(sheet());
  assert.deepEqual(topLevelBlocks(html), ['div.pdf-section-head', 'div', 'table.pdf-info']);
  assert.match(textOf(html), /^INVOICING SUMMARYPLEASE ENSURE YOU INVOICE WITHIN 7 DAYS OF FINAL SHOOT DATEPLEASE SEND INVOICES TO$/);
});

test('the recipient block stacks the set lines; overrides win over the brand', () => {
  const data = sheet({ job: { number: '42', title: '', product: 'Fizz', duration: '' } });
  Object.assign(data.brand, { companyName: 'Acme', address: '9 Road' });
  Object.assign(data.brand.invoicing, { recipientName: 'Brand Accounts', recipientEmail: 'inv@acme', accountsEmail: 'pay@acme', headerNote: 'Brand note' });
  data.overrides.invoicing.recipientName = 'Job Accounts';
  data.overrides.invoicing.headerNote = '';
  const html = composeInvoicing(data);
  assert.deepEqual(topLevelBlocks(html), [
    'div.pdf-section-head', 'div', 'table.pdf-info', 'div.pdf-sub-head', 'table.pdf-info',
  ]);
  assert.match(html, /PLEASE ENSURE YOU INVOICE/, 'an empty header note falls back to the default');
  assert.match(
    html,
    /<td class="val wide" colspan="3"><b>Job Accounts<\/b><br>Acme<br><span class="soft">9 Road<\/span><br><span class="soft">inv@acme<\/span><br><b>Job:<\/b> Fizz &nbsp; <b>Job #:<\/b> 42<\/td>/,
  );
  assert.deepEqual(tableRows(html.split('PAYROLL ENQUIRIES')[1], 'pdf-info'), [['Email', 'pay@acme']]);
});

test('additional notes fall back to the older invoicing notes, joined by a blank line', () => {
  const data = sheet();
  Object.assign(data.brand.invoicing, { paymentTerms: ' 30 days ', paygNotes: '', abnNotes: 'Quote ABN', closingNote: 'Thanks' });
  assert.match(composeInvoicing(data), /ADDITIONAL INVOICING INFORMATION<\/div><div style="[^"]*">30 days<br><br>Quote ABN<br><br>Thanks<\/div>$/);
  data.overrides.invoicing.additionalNotes = 'Line 1\nLine 2';
  assert.match(composeInvoicing(data), />Line 1<br>Line 2<\/div>$/);
});

test('switched off prints nothing', () => {
  const data = sheet();
  data.sections.invoicing = false;
  assert.equal(composeInvoicing(data), '');
});
