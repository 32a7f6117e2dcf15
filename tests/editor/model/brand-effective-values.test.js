import { test, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { state } from '../../../editor/model/state.js';
import { blank } from '../../../editor/model/record.js';
import {
  effBrand,
  effInv,
  effLogo,
  hasBrandOverride,
  hasInvOverride,
  invoicingAdditionalNotes,
  logoHiddenForSheet,
} from '../../../editor/model/brand.js';

beforeEach(() => {
  state.data = blank();
  state.data.brand.sustainability = 'Bring a cup';
  state.data.brand.invoicing.headerNote = 'Brand header';
  state.data.brand.logo = 'data:image/png;base64,BRAND';
});

test('an override counts unless it is null or absent, even when empty', () => {
  const cases = [
    [null, 'Bring a cup', false],
    [undefined, 'Bring a cup', false],
    ['', '', true],
    ['Job text', 'Job text', true],
  ];
  for (const [override, effective, overridden] of cases) {
    state.data.overrides.sustainability = override;
    state.data.overrides.invoicing.headerNote = override;
    assert.equal(effBrand('sustainability'), effective, String(override));
    assert.equal(hasBrandOverride('sustainability'), overridden);
    assert.equal(effInv('headerNote'), override ?? 'Brand header');
    assert.equal(hasInvOverride('headerNote'), overridden);
  }
});

test('missing overrides and invoicing records read as the brand and as empty text', () => {
  delete state.data.overrides;
  delete state.data.brand.invoicing;
  assert.equal(effBrand('sustainability'), 'Bring a cup');
  assert.equal(effBrand('safety'), '');
  assert.equal(effInv('recipientEmail'), '');
  assert.equal(hasInvOverride('recipientEmail'), false);
});

test('the logo override hides, replaces or falls back to the brand logo', () => {
  const cases = [
    [undefined, 'data:image/png;base64,BRAND', false],
    [null, 'data:image/png;base64,BRAND', false],
    ['', null, true],
    ['data:image/png;base64,JOB', 'data:image/png;base64,JOB', false],
  ];
  for (const [override, logo, hidden] of cases) {
    if (override === undefined) delete state.data.overrides.logo;
    else state.data.overrides.logo = override;
    assert.equal(effLogo(), logo, String(override));
    assert.equal(logoHiddenForSheet(), hidden, String(override));
  }
  state.data.brand.logo = null;
  delete state.data.overrides.logo;
  assert.equal(effLogo(), null);
});

test('additional notes fall back to the trimmed legacy notes joined by an empty line', () => {
  const legacy = { paymentTerms: ' 30 days ', paygNotes: '', abnNotes: '  ', closingNote: 'Thanks' };
  assert.equal(invoicingAdditionalNotes({ ...legacy, additionalNotes: '' }), '30 days\n\nThanks');
  assert.equal(invoicingAdditionalNotes({ ...legacy, additionalNotes: 'Current' }), 'Current');
  assert.equal(invoicingAdditionalNotes(undefined), '');
});
