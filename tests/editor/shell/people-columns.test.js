import { test } from 'node:test';
import assert from 'node:assert/strict';
import { TYPING_ROOM, columnUnits, peopleCountLabel, textUnits, widthWhileTyping } from '../../../editor/shell/rules/people-columns.js';

const row = (fields) => ({ role: '', name: '', agt: '', mobile: '', email: '', ...fields });

test('each text column is as wide as its longest value, within its bounds', () => {
  assert.deepEqual(columnUnits([]), { role: 10, name: 12, agt: 6, mobile: 11, email: 14 }, 'empty grid: the minimums');

  const widths = columnUnits([
    row({ role: 'wardrobe stylist', mobile: '0410 555 101' }),
    row({ role: 'DOP', name: 'Alexandra Montgomery-Smythe', email: 'a.very.long.address.for.someone@production-company.example' }),
  ]);
  assert.ok(widths.role >= textUnits('wardrobe stylist') && widths.role > 10, 'the longer role widens its column');
  assert.equal(widths.mobile, textUnits('0410 555 101'));
  assert.equal(widths.name, 24, 'capped');
  assert.equal(widths.email, 30, 'capped');
});

test('the field being edited gets room for all of its value, past the cap', () => {
  const address = 'a.very.long.address.for.someone@production-company.example';
  const rows = [row({ email: address })];
  assert.equal(columnUnits(rows, { key: 'email', text: address }).email, textUnits(address));
  assert.equal(columnUnits(rows, { key: 'agt', text: 'X' }).agt, 6, 'a short value keeps the column');
  assert.deepEqual(columnUnits(rows, { key: 'call-3', text: '0700' }), columnUnits(rows), 'not a text column');
});

test('typing only widens a column, with room to spare, and never narrows it', () => {
  const cases = [
    ['fits', 12, 'Ada', 12],
    ['shorter again', 20, 'A', 20],
    ['outgrows', 12, 'Alexandra Montgomery', textUnits('Alexandra Montgomery') + TYPING_ROOM],
  ];
  for (const [what, width, text, expected] of cases) assert.equal(widthWhileTyping(width, text), expected, what);
});

test('capitals count wider than small letters', () => {
  assert.ok(textUnits('MMMM') > textUnits('iiii'));
  assert.equal(textUnits(''), 1);
  assert.equal(textUnits(undefined), 1);
});

test('the people count says person for one', () => {
  assert.deepEqual([0, 1, 2, 21].map(peopleCountLabel), ['0 people', '1 person', '2 people', '21 people']);
});
