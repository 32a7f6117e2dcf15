import { test } from 'node:test';
import assert from 'node:assert/strict';
import { AttachmentService, fileIconText } from '../../../editor/distribution/attachment-service.js';

const { suggestName, renameWith, buildEntry, formatSize, extOf } = AttachmentService;
const job = (product, title = '') => ({ job: { product, title } });

test('files are named label first, then job, then extension', () => {
  const cases = [
    [{ jobName: 'Summer Launch', type: 'Storyboards', extension: 'pdf' }, 'Storyboards_Summer_Launch.pdf'],
    [{ jobName: 'Summer Launch', type: 'Other', customType: 'risk permit', extension: '.pdf' }, 'risk_permit_Summer_Launch.pdf'],
    [{ jobName: 'Summer Launch', type: 'Permit', customName: 'Storyboards day 1 v5', extension: 'pdf' }, 'Storyboards_day_1_v5_Summer_Launch.pdf'],
    [{ jobName: 'Summer Launch', type: 'Other', customType: '  ', customName: ' ', extension: 'pdf' }, 'Summer_Launch.pdf'],
    [{ jobName: '', type: 'Other', extension: 'pdf' }, 'Attachment.pdf'],
    [{ jobName: 'Summer\u00a0Launch', type: 'Other', customName: 'Hair & Make-up', extension: 'pdf' }, 'Hair_Make-up_Summer_Launch.pdf'],
    [{ jobName: 'Café Noir', type: 'Shot List', extension: '' }, 'Shot_List_Caf_Noir'],
  ];
  for (const [input, expected] of cases) assert.equal(suggestName(input), expected, JSON.stringify(input));
});

test('a picked file becomes an Other entry labelled by its own name', () => {
  const file = { name: 'Storyboards day 1 v5.PDF', size: 1536, type: 'application/pdf' };
  const entry = buildEntry(file, 'data:application/pdf;base64,AA==', job('Summer Launch'));
  assert.match(entry.id, /^att_\d+_[a-z0-9]{1,5}$/);
  assert.deepEqual(
    { ...entry, id: undefined, createdAt: undefined },
    {
      id: undefined,
      fileName: 'Storyboards_day_1_v5_Summer_Launch.pdf',
      originalFileName: 'Storyboards day 1 v5.PDF',
      displayName: 'Storyboards day 1 v5',
      type: 'Other',
      customType: '',
      description: '',
      sizeBytes: 1536,
      mime: 'application/pdf',
      dataUrl: 'data:application/pdf;base64,AA==',
      createdAt: undefined,
    },
  );
  const bare = buildEntry({ name: 'README', size: 3, type: '' }, 'data:;base64,AAAA', job('', 'TVC'));
  assert.equal(bare.fileName, 'README_TVC');
  assert.equal(bare.mime, '');
  assert.equal(fileIconText(bare.fileName), 'FILE');
});

test('a rename keeps the extension and follows the job as it is now', () => {
  const entry = { fileName: 'Old_Name.jpeg', originalFileName: 'x.png', type: 'Other', customType: '', displayName: 'old name' };
  assert.equal(renameWith(entry, { type: 'Permit', displayName: '' }, job('New Job')).fileName, 'Permit_New_Job.jpeg');
  assert.equal(renameWith({ ...entry, fileName: 'Attachment' }, { displayName: 'map' }, job('J')).fileName, 'map_J.png');
  assert.equal(fileIconText('Permit_New_Job.jpeg'), 'JPEG');
  assert.equal(fileIconText('a.markdown'), 'MARK');
});

test('extensions and sizes read as the views show them', () => {
  assert.deepEqual(['a.PDF', 'a.tar.gz', 'noext', 'a.', 'a.b-c'].map(extOf), ['pdf', 'gz', '', '', '']);
  const sizes = [[undefined, ''], [0, '0 B'], [1023, '1023 B'], [1024, '1.0 KB'], [1536, '1.5 KB'], [1048576, '1.0 MB']];
  for (const [bytes, text] of sizes) assert.equal(formatSize(bytes), text, String(bytes));
});
