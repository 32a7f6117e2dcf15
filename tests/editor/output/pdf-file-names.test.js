import { test } from 'node:test';
import assert from 'node:assert/strict';
import { blank } from '../../../editor/model/record.js';
import { defaultPdfFileName } from '../../../editor/output/pdf-file-name.js';
import { shortenHomePath } from '../../../editor/output/home-path.js';

function sheet({ product = '', title = '', name = 'Untitled' } = {}) {
  const record = blank();
  Object.assign(record.job, { product, title });
  record.name = name;
  return record;
}

test('the suggested PDF name comes from the document, else the job, else the sheet', () => {
  const cases = [
    ['Acme callsheet', sheet({ product: 'Ignored' }), 'Acme_callsheet.pdf'],
    ['Untitled', sheet({ product: 'Autumn Range', title: 'Ignored' }), 'Autumn_Range_Call_Sheet.pdf'],
    ['Untitled', sheet({ title: 'Summer Launch — Day 1' }), 'Summer_Launch_Day_1_Call_Sheet.pdf'],
    ['', sheet({ name: 'Wrap party' }), 'Wrap_party_Call_Sheet.pdf'],
    ['Untitled', sheet(), 'Call_Sheet.pdf'],
    ['Café', sheet(), 'Caf_Call_Sheet.pdf'],
    ['—— ??', sheet(), 'Call_Sheet.pdf'],
    ['  spaced   out  ', sheet(), 'spaced_out_Call_Sheet.pdf'],
    ['keep_under-scores', sheet(), 'keep_under-scores_Call_Sheet.pdf'],
    ['Day 2 Call-Sheet', sheet(), 'Day_2_Call-Sheet.pdf'],
    ['CALL SHEET v3', sheet(), 'CALL_SHEET_v3.pdf'],
    ['Recall sheets', sheet(), 'Recall_sheets.pdf'],
    ['Call me for the sheet', sheet(), 'Call_me_for_the_sheet_Call_Sheet.pdf'],
  ];
  for (const [documentName, record, expected] of cases) {
    assert.equal(defaultPdfFileName(record, documentName), expected, documentName);
  }
});

test('an unreadable record leaves the suggestion at its fallback', () => {
  assert.equal(defaultPdfFileName(null, 'Untitled'), 'Call_Sheet.pdf');
});

test('paths under a home folder are shown from "~/"', () => {
  const cases = [
    ['/Users/ana/Desktop/Shoot.pdf', '~/Desktop/Shoot.pdf'],
    ['/home/ana/Documents/Shoot.pdf', '~/Documents/Shoot.pdf'],
    ['/root/Shoot.pdf', '~/Shoot.pdf'],
    ['/srv/jobs/Shoot.pdf', '/srv/jobs/Shoot.pdf'],
    ['/home/Shoot.pdf', '/home/Shoot.pdf'],
    ['/mnt/home/ana/Shoot.pdf', '/mnt/home/ana/Shoot.pdf'],
    ['/rooted/Shoot.pdf', '/rooted/Shoot.pdf'],
    ['', ''],
  ];
  for (const [path, expected] of cases) assert.equal(shortenHomePath(path), expected, path);
  for (const notText of [null, undefined, 42]) assert.equal(shortenHomePath(notText), notText);
});
