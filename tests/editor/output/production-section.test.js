import { test } from 'node:test';
import assert from 'node:assert/strict';
import { composeProduction as productionParts } from '../../../editor/output/compose/production.js';
import { sectionMarkup } from '../../../editor/output/compose/section-parts.js';
import { logoBarHtml } from '../../../editor/output/compose/logo-bar.js';
import { useImageAddresses } from '../../../editor/output/compose/urls.js';
import { sheet, tableRows, textOf, topLevelBlocks } from './sheet-html.js';

const PNG = 'data:image/png;base64,iVBORw0KGgo=';

const composeProduction = (data) => sectionMarkup(productionParts(data));

test('a new sheet prints the logo placeholder, title bar, job and shoot dates', () => {
  const data = sheet();
  const html = composeProduction(data);
  assert.deepEqual(topLevelBlocks(html), [
    'div.pdf-logo-bar',
    'div.pdf-callsheet-bar',
    'table.pdf-info',
    'hr.pdf-rule',
    'table.pdf-info',
  ]);
  assert.match(html, /\[your logo here\]/);
  assert.match(html, />CALLSHEET</);
  assert.deepEqual(tableRows(html, 'pdf-info')[1], ['TITLE & DURATION', '', '', '']);
  assert.match(html, /<td class="lbl">SHOOT DATES<\/td><td class="val"><\/td><td class="hdr">First Light<\/td><td class="hdr">Sunrise<\/td><td class="hdr">Sunset<\/td><td class="hdr">Last Light<\/td>/);
  assert.match(html, /Shoot Day 1/);
  assert.doesNotMatch(html, /JOB NO/);
});

test('the logo bar follows the sheet override, the brand logo, then the company name', () => {
  const cases = [
    ['hidden for this sheet', { logo: PNG, companyName: 'Acme' }, { logo: '' }, ''],
    ['brand logo', { logo: PNG, companyName: 'Acme' }, {}, `<img class="pdf-logo-img" src="${PNG}" alt="">`],
    ['sheet logo', { logo: null, companyName: 'Acme' }, { logo: PNG }, 'pdf-logo-img'],
    ['company name', { logo: null, companyName: 'Acme & Co' }, {}, '<div class="pdf-logo-fallback">Acme &amp; Co</div>'],
    ['unsafe logo address', { logo: 'javascript:alert(1)', companyName: 'Acme' }, {}, '<div class="pdf-logo-fallback">Acme</div>'],
    ['nothing at all', { logo: null, companyName: '' }, {}, '[your logo here]'],
  ];
  for (const [name, brand, overrides, expected] of cases) {
    const data = sheet();
    Object.assign(data.brand, brand);
    Object.assign(data.overrides, overrides);
    const html = logoBarHtml(data);
    if (expected === '') assert.equal(html, '', name);
    else assert.ok(html.includes(expected), `${name}: ${html}`);
  }
});

test('a logo whose size is known is given the box it is drawn in, within the bar\'s limits', (t) => {
  const cases = [
    ['wide and tall: the height limits', { width: 1000, height: 500 }, 'width:112px;height:56px'],
    ['very wide: the width limits', { width: 4400, height: 200 }, 'width:220px;height:10px'],
    ['small: its own size', { width: 100, height: 40 }, 'width:100px;height:40px'],
  ];
  t.after(() => useImageAddresses());
  for (const [name, size, box] of cases) {
    useImageAddresses({ resolve: (url) => `blob:${url.length}`, sizeOf: () => size });
    const html = logoBarHtml(Object.assign(sheet(), { brand: { logo: PNG } }));
    assert.ok(html.includes(`<img class="pdf-logo-img" src="blob:${PNG.length}" style="${box}" alt="">`), `${name}: ${html}`);
  }
});

test('client, agency and company blocks print only with a name or contacts', () => {
  const data = sheet({
    job: { number: 'J-42', title: 'Spring spot', product: 'Fizz', duration: '1 x 30"' },
    client: { name: 'Fizz Co', contacts: [{ role: 'Brand Manager', name: 'Ann', phone: '0400', email: '' }] },
    agency: { name: '', address: '1 Lane', contacts: [] },
  });
  Object.assign(data.brand, { companyName: 'Acme', phone: '02 9999', address: '9 Road', contacts: [{ role: 'Producer', name: 'Pat', phone: '' }] });
  const html = composeProduction(data);
  assert.deepEqual(topLevelBlocks(html).slice(2), [
    'table.pdf-info', 'hr.pdf-rule',
    'table.pdf-info', 'hr.pdf-rule',
    'table.pdf-info', 'hr.pdf-rule',
    'table.pdf-info',
  ]);
  const text = textOf(html);
  assert.match(text, /PRODUCTFIZZ/);
  assert.match(text, /Spring spot\n1 x 30"/);
  assert.match(text, /CLIENTFIZZ CO/);
  assert.match(text, /Brand ManagerAnnM0400/);
  assert.doesNotMatch(text, /ADVERTISING AGENCY/, 'an address alone does not make an agency block');
  assert.match(text, /PRODUCTION COMPANYACMET02 9999/);
  assert.match(html, /<td class="addr-line" colspan="4">9 Road<\/td>/);
  assert.match(html, /<td class="lbl">Producer<\/td><td class="val">Pat<\/td><td class="kind"><\/td>/);
  assert.match(text, /JOB NOJ-42/);
});

test('shoot dates list every day by position; no days leaves the header row alone', () => {
  const data = sheet();
  data.days = [
    { id: 7, label: 'Pickups', date: 'Tue', firstLight: '0540', sunrise: '0610', sunset: '1750', lastLight: '1820', calltimes: [] },
    { id: 2, label: 'Day 2', date: 'Wed', firstLight: '', sunrise: '', sunset: '', lastLight: '', calltimes: [] },
  ];
  const rows = tableRows(composeProduction(data).split('<hr class="pdf-rule">').at(-1), 'pdf-info');
  assert.deepEqual(rows.slice(1), [
    ['Shoot Day 1', 'Tue', '0540', '0610', '1750', '1820'],
    ['Shoot Day 2', 'Wed', '', '', '', ''],
  ]);
  data.days = [];
  assert.equal(tableRows(composeProduction(data).split('<hr class="pdf-rule">').at(-1), 'pdf-info').length, 1);
});

test('the environmental policy box follows its switch and this job\'s override', () => {
  const data = sheet();
  data.brand.sustainability = 'Bring a cup.\nRecycle.';
  assert.match(composeProduction(data), /<div class="pdf-sustain"><div class="pdf-sustain-title">ENVIRONMENTAL POLICY<\/div><div class="pdf-sustain-body">Bring a cup.<br>Recycle.<\/div><\/div>$/);
  data.overrides.sustainability = '';
  assert.doesNotMatch(composeProduction(data), /pdf-sustain/);
  data.overrides.sustainability = null;
  data.sections.sustainability = false;
  assert.doesNotMatch(composeProduction(data), /pdf-sustain/);
});
