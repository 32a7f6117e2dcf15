// The gazetteer as the build makes it from the packaged town data.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { packagedGazetteer } from '../../../tools/town-gazetteer.mjs';
import { readGazetteer, townLabel, townsInAddress } from '../../../editor/light-times/towns.js';

const gazetteer = readGazetteer(await packagedGazetteer());
const found = (address) => {
  const { towns, sure } = townsInAddress(address, gazetteer);
  return { labels: towns.map(townLabel), sure };
};

test('an address naming one town finds it, whatever else it names', () => {
  const cases = [
    ['Campbell Parade, Bondi Beach NSW 2026', 'Bondi Beach, New South Wales, Australia'],
    ['12 George St, Sydney, Australia', 'Sydney, New South Wales, Australia'],
    ['Hauptstrasse 1, 8001 Zurich', 'Zürich, Zurich, Switzerland'],
    ['Storgata 5, Tromso', 'Tromsø, Norway'],
  ];
  for (const [address, label] of cases) {
    const result = found(address);
    assert.equal(result.labels[0], label, address);
    assert.ok(result.sure, address);
  }
});

test('an address that could mean several towns offers the largest few with region and country', () => {
  const sydney = found('Sydney');
  assert.equal(sydney.sure, false);
  assert.deepEqual(sydney.labels.slice(0, 2), ['Sydney, New South Wales, Australia', 'Sydney, Nova Scotia, Canada']);
  const glastonbury = found('High Street, Glastonbury');
  assert.equal(glastonbury.sure, false);
  assert.deepEqual(glastonbury.labels.slice(0, 2), ['Glastonbury, Connecticut, United States', 'Glastonbury, England, United Kingdom']);
});

test('an address with no known town finds none', () => {
  for (const address of ['', 'Studio 7', 'Unit 3, 45-47 Qwxz Rd']) assert.deepEqual(found(address), { labels: [], sure: false }, address);
});
