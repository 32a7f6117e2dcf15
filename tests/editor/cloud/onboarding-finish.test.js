// What finishing (or skipping) the onboarding wizard writes into the brand.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { blankBrand } from '../../../editor/model/record.js';
import {
  brandFromOnboarding, brandNeedsOnboarding, profileFromOnboarding, seedOnboardingDraft,
} from '../../../editor/cloud/onboarding-draft.js';

const seeded = (brand, extra = {}) => ({
  ...seedOnboardingDraft({ brand, profile: { display_name: 'Pat Lee' }, user: { email: 'pat@studio.test' } }),
  ...extra,
});

test('a skipped wizard keeps the seeded company name and empties website, colour and sender defaults', () => {
  const brand = { ...blankBrand(), companyName: 'Harbour Films', phone: '02 9999', website: 'old.test', brandColour: '#123456',
    defaultSenderName: 'Old', defaultSenderEmail: 'old@old.test', logo: 'data:image/png;base64,AA' };
  const finished = brandFromOnboarding(brand, seeded(brand, { phone: '' }));
  assert.equal(finished.companyName, 'Harbour Films');
  assert.equal(finished.phone, '02 9999', 'an emptied field keeps the brand value');
  assert.deepEqual([finished.website, finished.brandColour, finished.defaultSenderName, finished.defaultSenderEmail], ['', '', '', '']);
  assert.equal(finished.logo, 'data:image/png;base64,AA');
  assert.equal(brand.contacts.length, 0, 'the brand given is not changed');
});

test('the producer joins the brand contacts first, once per e-mail; without an e-mail each finish adds one', () => {
  const draft = seeded(blankBrand(), { email: ' Pat@Studio.test ', phone: '0400' });
  const once = brandFromOnboarding(blankBrand(), draft);
  assert.deepEqual(once.contacts, [{ role: 'Producer', name: 'Pat Lee', phone: '0400', email: 'Pat@Studio.test' }]);
  const twice = brandFromOnboarding(once, { ...draft, email: 'pat@studio.TEST', role: 'Line Producer' });
  assert.equal(twice.contacts.length, 1);

  const noEmail = { ...draft, email: '', role: 'EP' };
  const named = brandFromOnboarding(brandFromOnboarding(twice, noEmail), noEmail);
  assert.deepEqual(named.contacts.map((c) => c.role), ['EP', 'EP', 'Producer']);

  const nobody = { ...draft, userName: '', email: '', phone: '' };
  assert.equal(brandFromOnboarding(blankBrand(), nobody).contacts.length, 0);
});

test('a picked logo becomes the brand logo; the profile takes name, role and phone with empties as null', () => {
  const brand = { ...blankBrand(), logo: 'data:image/png;base64,OLD' };
  assert.equal(brandFromOnboarding(brand, seeded(brand, { logoDataUrl: 'data:image/svg+xml;base64,NEW' })).logo,
    'data:image/svg+xml;base64,NEW');
  assert.deepEqual(profileFromOnboarding(seeded(brand, { role: '  ', phone: '0400' })),
    { display_name: 'Pat Lee', role: null, phone: '0400' });
});

test('the wizard is offered when the brand is empty; at start-up the brand contacts count too', () => {
  const cases = [
    [blankBrand(), false, true],
    [{ ...blankBrand(), companyName: 'Harbour' }, false, false],
    [{ ...blankBrand(), logo: 'data:x' }, true, false],
    [{ ...blankBrand(), contacts: [{ name: 'A' }] }, false, true],
    [{ ...blankBrand(), contacts: [{ name: 'A' }] }, true, false],
  ];
  for (const [brand, atStartUp, expected] of cases) assert.equal(brandNeedsOnboarding(brand, { atStartUp }), expected);
});
