import { test } from 'node:test';
import assert from 'node:assert/strict';
import { blank } from '../../../editor/model/record.js';
import {
  buildEmailBody,
  buildEmailDraft,
  buildEmailSubject,
  collateRecipients,
  defaultFrom,
  isProducerRole,
  parseRecipient,
} from '../../../editor/distribution/email-draft.js';

test('a producer is a producer by role, and assistants to producers are not', () => {
  const cases = [
    ['Producer', true],
    ['  line producer ', true],
    ['Co-Producer', true],
    ['Executive Producer', true],
    ['EP', true],
    ['Senior Producer', true],
    ['Producer / PA', false],
    ["Producer's PA", false],
    ['Production Coordinator', false],
    ['Production Manager', false],
    ['Production Assistant', false],
    ['Producer (runner)', false],
    ['Epic Grip', false],
    ['Step', false],
    ['', false],
    [undefined, false],
  ];
  for (const [role, expected] of cases) assert.equal(isProducerRole(role), expected, String(role));
});

function sheet(overrides = {}) {
  return Object.assign(blank(), overrides);
}

test('recipients are collated producers to CC, everyone else to BCC, each address once', () => {
  const data = sheet({
    brand: { ...blank().brand, contacts: [
      { role: 'Executive Producer', name: 'Eve', email: 'eve@studio.test' },
      { role: 'Accounts', name: 'Acc', email: 'acc@studio.test' },
    ] },
    crew: [
      { role: 'Producer', name: 'Pat', email: ' PAT@studio.test' },
      { role: 'Gaffer', name: 'Gus', email: 'gus@crew.test' },
      { role: 'Line Producer', name: 'Eve again', email: 'Eve@Studio.test ' },
      { role: 'Runner', name: 'No mail', email: '' },
    ],
    cast: [{ name: 'Cas', email: 'pat@studio.test' }, { name: 'Cara', email: 'cara@cast.test' }],
    client: { name: '', contacts: [{ role: 'Brand lead', name: 'Cli', email: 'gus@crew.test' }] },
    agency: { name: '', address: '', contacts: [{ role: 'Producer', name: 'Age', email: 'age@agency.test' }] },
  });
  const { cc, bcc } = collateRecipients(data);
  assert.deepEqual(cc.map((r) => r.email), ['eve@studio.test', ' PAT@studio.test']);
  assert.deepEqual(bcc.map((r) => r.email), ['acc@studio.test', 'gus@crew.test', 'cara@cast.test', 'age@agency.test']);
  assert.deepEqual(cc[1], { name: 'Pat', email: ' PAT@studio.test', role: 'Producer' });

  const withoutAutoCc = collateRecipients(data, { ccCompanyProducers: false });
  assert.deepEqual(withoutAutoCc.cc.map((r) => r.email), [' PAT@studio.test', 'Eve@Studio.test ']);
  assert.deepEqual(withoutAutoCc.bcc.map((r) => r.email), ['acc@studio.test', 'gus@crew.test', 'cara@cast.test', 'age@agency.test']);
  data.crew = [];
  assert.deepEqual(collateRecipients(data, { ccCompanyProducers: false }).cc, []);
});

test('a typed recipient with a display name in angle brackets keeps both', () => {
  const cases = [
    ['Ann Lee <ann@x.test>', { name: 'Ann Lee', email: 'ann@x.test' }],
    ['  Ann<ann@x.test>   ', { name: 'Ann', email: 'ann@x.test' }],
    ['<ann@x.test>', { name: '', email: 'ann@x.test' }],
    ['ann@x.test', { name: '', email: 'ann@x.test' }],
    ['Ann <ann@x.test> extra', { name: '', email: 'Ann <ann@x.test> extra' }],
    ['   ', null],
  ];
  for (const [text, expected] of cases) assert.deepEqual(parseRecipient(text), expected, text);
});

test('the subject names the job and the first day', () => {
  const day = (date) => ({ id: 1, label: 'Day 1', date, calltimes: [] });
  const cases = [
    [{ job: { product: 'Summer Launch', title: 'TVC' }, days: [day('Mon 3 Mar')] }, 'Summer Launch — Mon 3 Mar — Call Sheet'],
    [{ job: { product: '', title: 'TVC' }, days: [day('')] }, 'TVC — Call Sheet'],
    [{ job: { product: '', title: '' }, days: [day('')] }, 'the job — Call Sheet'],
  ];
  for (const [fields, expected] of cases) assert.equal(buildEmailSubject(sheet(fields)), expected);
});

const NOTES = [
  '\t\tNOTES:',
  '\t\t[Add any shoot-specific notes here — confidentiality, on-set etiquette, special requirements, etc.]',
  '',
];

test('a one-day sheet gets the plain greeting, its location, parking, calls and the producer sign-off', () => {
  const data = sheet({
    job: { number: 'J-42', title: '', product: 'Summer Launch', duration: '' },
    days: [{ id: 1, label: 'Day 1', date: 'Mon 3 Mar', calltimes: [
      { label: 'Crew call', time: '0700' },
      { label: '', time: '1230' },
      { label: '', time: '' },
      { label: 'Cast call', time: '0800' },
    ] }],
    location: { day1: [{ name: 'Studio 4', address: '1 Dock Rd\nPier 2', mapsLink: 'https://maps.test/x', parkingEss: 'Lot A', parkingNon: '' }] },
    crew: [{ role: 'Executive Producer', name: 'Eve', mobile: '1' }, { role: 'Producer', name: 'Pat', mobile: '0400 000 000' }],
    cast: [
      { name: 'Cara', days: { 1: { required: true, calltime: '0930' } } },
      { name: 'Cole', days: { 1: { required: true, calltime: '' } } },
      { name: 'Off', days: { 1: { required: false, calltime: '' } } },
      { name: '', days: { 1: { required: true, calltime: '' } } },
    ],
  });
  assert.equal(
    buildEmailBody(data),
    [
      'Hi all,',
      'Please find the Summer Launch call sheet — Mon 3 Mar.',
      'Thank you all for your time today, looking forward to a great shoot.',
      '',
      '\t\tJOB: Summer Launch',
      '\t\tJOB #: J-42',
      '\t\tSHOOT DAY 1: Mon 3 Mar',
      '',
      '\t\tLOCATION:',
      '\t\tStudio 4',
      '\t\t1 Dock Rd',
      '\t\tPier 2',
      '\t\tGoogle maps: https://maps.test/x',
      '',
      '\t\tPARKING:',
      '\t\tEssentials: Lot A',
      '',
      '\t\tCALL TIMES:',
      '\t\t0700    - Crew call',
      '\t\t1230    - ',
      '\t\t0800    - Cast call',
      '',
      '\t\tCAST CALL TIMES:',
      '\t\t0930    - Cara',
      '\t\t0800    - Cole',
      '',
      ...NOTES,
      'Thanks!',
      'Pat · 0400 000 000',
    ].join('\n'),
  );
});

test('the active day of several is named in the greeting and the day line; brand texts replace greeting and sign-off', () => {
  const day = (id, label, date) => ({ id, label, date, calltimes: [] });
  const data = sheet({
    days: [day(1, 'Prep', 'Sun'), day(2, 'Shoot', 'Mon'), day(3, '', 'Tue')],
    activeDayId: 2,
  });
  const body = buildEmailBody(data).split('\n');
  assert.equal(body[1], 'Please find the [Project] call sheet for Shoot — Mon.');
  assert.ok(body.includes('\t\tSHOOT DAY 2 OF 3: Mon'));
  assert.ok(body.includes('\t\tJOB: [Project]'));
  assert.deepEqual(body.slice(-2), ['Thanks!', 'Production']);

  data.activeDayId = 3;
  data.brand = { ...data.brand, phone: '02 9999', contacts: [{ role: 'Line Producer', name: 'Lin', phone: '0411' }] };
  assert.equal(buildEmailBody(data).split('\n')[1], 'Please find the [Project] call sheet for Day 3 — Tue.');
  assert.deepEqual(buildEmailBody(data).split('\n').slice(-2), ['Thanks!', 'Lin · 0411']);

  data.brand = { ...data.brand, contacts: [{ role: 'Owner', name: 'Olive' }], emailGreeting: 'Hey team!', emailSignOff: '' };
  const branded = buildEmailBody(data).split('\n');
  assert.deepEqual(branded.slice(0, 3), ['Hey team!', '', '\t\tJOB: [Project]']);
  assert.deepEqual(branded.slice(-2), ['Thanks!', 'Olive · 02 9999']);
  data.brand.emailSignOff = 'Cheers,\nThe team';
  assert.deepEqual(buildEmailBody(data).split('\n').slice(-3), ['', 'Cheers,', 'The team']);
});

test('a new draft ticks every attachment and the PDF, and sends from the settings or the product', () => {
  const data = sheet({ attachments: [{ id: 'att_1' }, { id: 'att_2' }] });
  const draft = buildEmailDraft(data, 'Tessaryn <x@y.test>');
  assert.deepEqual(draft.attachmentIds, ['att_1', 'att_2']);
  assert.equal(draft.includePdf, true);
  assert.deepEqual(draft.to, []);

  const config = { defaultSenderFromName: 'Tessaryn', defaultSenderFromEmail: 'sheets@tessaryn.test' };
  const app = (fromName, fromEmail) => ({ settings: { senderIdentity: { fromName, fromEmail } } });
  assert.equal(defaultFrom(app('', ''), config), 'Tessaryn <sheets@tessaryn.test>');
  assert.equal(defaultFrom(app('Pat', 'pat@p.test'), config), 'Pat <pat@p.test>');
  assert.equal(defaultFrom(app('', 'pat@p.test'), { ...config, defaultSenderFromName: '' }), 'pat@p.test');
});
