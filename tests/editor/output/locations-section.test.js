import { test } from 'node:test';
import assert from 'node:assert/strict';
import { composeLocations } from '../../../editor/output/compose/locations.js';
import { sheet, tableRows, textOf, topLevelBlocks } from './sheet-html.js';

function location(fields = {}) {
  return {
    id: `cl_${Math.random()}`, name: '', address: '', mapsLink: '', contact: '', contactPhone: '', parkingEss: '', parkingNon: '',
    police: '', policePhone: '', hospital: '', hospitalPhone: '', fire: '', firePhone: '',
    map: { imageUrl: null, imageWidth: 0, imageHeight: 0, annotations: [] },
    ...fields,
  };
}

function sheetWithLocations(locs, day = {}) {
  const data = sheet();
  Object.assign(data.days[0], day);
  data.location = { day1: locs };
  return data;
}

test('each day is one block; a single location has no numbered heading', () => {
  const data = sheetWithLocations([location({ name: 'Studio 3', address: '1 Lot Rd', contact: 'Lee', contactPhone: '0400', parkingEss: 'Dock', parkingNon: 'Street' })], { date: 'Mon' });
  const html = composeLocations(data);
  assert.deepEqual(topLevelBlocks(html), ['div.pdf-section-head', 'div.pdf-day-block']);
  assert.match(html, /<div class="pdf-sub-head">DAY 1 — Mon<\/div>/);
  assert.doesNotMatch(html, /pdf-loc-subhead|pdf-loc-divider/);
  assert.deepEqual(tableRows(html, 'pdf-info'), [
    ['LOCATION', 'Studio 3'],
    ['1 Lot Rd'],
    ['Contact', 'Lee', 'T', '0400'],
    ['Parking Essential', 'Dock'],
    ['Parking Non Essential', 'Street'],
  ]);
  assert.match(html, /<table class="pdf-info" style="margin-top:6px">/);
});

test('several locations are numbered and divided', () => {
  const html = composeLocations(sheetWithLocations([location({ name: 'Beach' }), location(), location({ name: 'Café' })]));
  const headings = [...html.matchAll(/<div class="pdf-loc-subhead">(.*?)<\/div>/g)].map((m) => m[1]);
  assert.deepEqual(headings, ['LOCATION 1 — BEACH', 'LOCATION 2', 'LOCATION 3 — CAFÉ']);
  assert.equal(html.match(/<div class="pdf-loc-divider"><\/div>/g).length, 2);
});

test('a day with an empty list still prints one location table with an empty name', () => {
  const html = composeLocations(sheetWithLocations([]));
  assert.deepEqual(tableRows(html, 'pdf-info'), [['LOCATION', '']]);
});

test('no days prints only the message', () => {
  const html = composeLocations(sheet({ days: [] }));
  assert.deepEqual(topLevelBlocks(html), ['div.pdf-section-head', 'div']);
  assert.match(textOf(html), /No shoot days set up yet\.$/);
});

test('only a web address becomes the maps link; any other scheme prints as text', () => {
  const cases = [
    ['https://maps.google.com/?q=a&b', true],
    ['HTTP://maps.example/x', true],
    ['javascript:alert(1)', false],
    [' javascript:alert(1)', false],
    ['data:text/html,<script>alert(1)</script>', false],
    ['file:///etc/passwd', false],
    ['maps.google.com/?q=1', false],
  ];
  for (const [address, live] of cases) {
    const html = composeLocations(sheetWithLocations([location({ mapsLink: address })]));
    const links = [...html.matchAll(/<a [^>]*href="([^"]*)"[^>]*>([^<]*)<\/a>/g)];
    if (live) {
      assert.equal(links.length, 1, address);
      assert.equal(links[0][1], address.replaceAll('&', '&amp;'));
      assert.equal(links[0][2], 'Google maps link');
      assert.match(links[0][0], /target="_blank"/);
    } else {
      assert.equal(links.length, 0, address);
      assert.ok(textOf(html).includes(address), address);
      assert.doesNotMatch(html, /<script/);
    }
  }
});

test('emergency details list the services that are set', () => {
  const html = composeLocations(sheetWithLocations([location({ police: 'Central', hospital: 'St V', hospitalPhone: '02 8382' })]));
  assert.match(html, /<div class="pdf-detail-head">EMERGENCY DETAILS<\/div>/);
  assert.deepEqual(tableRows(html.split('EMERGENCY DETAILS')[1], 'pdf-info'), [
    ['IN CASE OF EMERGENCY PLEASE DIAL 000'],
    ['Police', 'Central', 'T', ''],
    ['Hospital', 'St V', 'T', '02 8382'],
  ]);
  assert.doesNotMatch(composeLocations(sheetWithLocations([location({ policePhone: '000' })])), /EMERGENCY/);
});

test('a map prints third in its block, and only for an image address', () => {
  const map = (imageUrl) => ({ imageUrl, imageWidth: 10, imageHeight: 10, annotations: [] });
  const ok = composeLocations(sheetWithLocations([location({ name: 'A', police: 'Central', map: map('data:image/jpeg;base64,/9j/') })]));
  assert.match(ok, /<\/table><div class="pdf-location-map"><svg [^>]*><image href="data:image\/jpeg;base64,\/9j\/"[^>]*\/><\/svg><\/div><div class="pdf-detail-head">EMERGENCY DETAILS/);
  for (const bad of ['javascript:alert(1)', 'data:text/html;base64,PHNjcmlwdD4=', null]) {
    const html = composeLocations(sheetWithLocations([location({ map: map(bad) })]));
    assert.doesNotMatch(html, /pdf-location-map|<svg/, String(bad));
  }
});
