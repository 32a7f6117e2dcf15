import { test, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { state } from '../../../editor/model/state.js';
import { blank } from '../../../editor/model/record.js';
import {
  brandIsEmpty,
  clearBrandOnSheet,
  dropLogo,
  effBrand,
  effInv,
  effLogo,
  hasAnyInvOverride,
  hasBrandOverride,
  hasInvOverride,
  hideLogoForSheet,
  invoicingAdditionalNotes,
  logoHiddenForSheet,
  resetAllInvOverrides,
  resetBrandOverride,
  suggestedText,
} from '../../../editor/model/brand.js';
import { INVOICING_KEYS, blankBrand, blankOverrides } from '../../../editor/model/record.js';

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

test('the Invoicing badge shows for an override of any of the nine fields, legacy ones included, until reset', () => {
  assert.equal(INVOICING_KEYS.length, 9);
  for (const key of INVOICING_KEYS) {
    state.data.overrides.invoicing[key] = '';
    assert.equal(hasAnyInvOverride(), true, key);
    resetAllInvOverrides();
    assert.equal(hasAnyInvOverride(), false, key);
  }
  delete state.data.overrides;
  assert.equal(hasAnyInvOverride(), false, 'a document without overrides');
  resetAllInvOverrides();
  assert.deepEqual(state.data.overrides, blankOverrides(), 'resetting creates the overrides');
});

test('resetting a text override brings the brand text back, creating overrides when missing', () => {
  state.data.overrides.sustainability = '';
  resetBrandOverride('sustainability');
  assert.equal(effBrand('sustainability'), 'Bring a cup');
  delete state.data.overrides;
  resetBrandOverride('safety');
  assert.equal(state.data.overrides.safety, null);
});

test('the logo operations: hidden on this sheet only, or dropped from the brand and the sheet', () => {
  hideLogoForSheet();
  assert.deepEqual([effLogo(), logoHiddenForSheet(), state.data.brand.logo], [null, true, 'data:image/png;base64,BRAND']);

  dropLogo();
  assert.deepEqual([state.data.brand.logo, state.data.overrides.logo], [null, null]);
  assert.equal(logoHiddenForSheet(), false, 'the company name prints again');

  state.data.brand.logo = 'data:image/png;base64,NEW';
  state.data.overrides = blankOverrides();
  dropLogo();
  assert.equal('logo' in state.data.overrides, false, 'no logo key is added where there was none');
});

test('clearing the brand on the sheet leaves new-sheet values', () => {
  state.data.overrides.safety = 'Hard hats';
  clearBrandOnSheet();
  assert.deepEqual(state.data.brand, blankBrand());
  assert.deepEqual(state.data.overrides, blankOverrides());
});

test('a brand counts as empty without a name, logo, address, phone, named contact or policy text', () => {
  const cases = [
    [{}, true],
    [{ contacts: [{ role: 'Producer', name: ' ' }] }, true],
    [{ emailGreeting: 'Hi all', invoicing: { headerNote: 'x' } }, true],
    [{ companyName: 'Northlight' }, false],
    [{ logo: 'data:image/png;base64,AA' }, false],
    [{ phone: '02 555' }, false],
    [{ contacts: [{ name: 'Ada' }] }, false],
    [{ confidentiality: 'No posts' }, false],
  ];
  for (const [fields, empty] of cases) assert.equal(brandIsEmpty({ ...blankBrand(), ...fields }), empty, JSON.stringify(fields));
  assert.equal(brandIsEmpty(undefined), true);
});

test('suggested texts are one line per entry', () => {
  assert.equal(suggestedText('safety').split('\n').length, 7);
  assert.equal(suggestedText('sustainability').split('\n').length, 4);
  assert.match(suggestedText('confidentiality'), /^Due to the confidential nature[^\n]+shoot\.$/);
});
