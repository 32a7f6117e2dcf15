import { test } from 'node:test';
import assert from 'node:assert/strict';
import { composeEquipment, renderDeptToPDF } from '../../../editor/output/compose/equipment.js';
import { markup, sheet, tableRows, textOf, topLevelBlocks } from './sheet-html.js';

test('a department without content prints nothing; any item row is content', () => {
  const data = sheet();
  assert.equal(markup(composeEquipment(data)), '<div class="pdf-section-head">EQUIPMENT &amp; DEPARTMENTS</div>');
  data.equipment.grip.items.push({ label: '', desc: '', source: '' });
  const html = markup(renderDeptToPDF(data, 'grip', 'GRIP EQUIPMENT'));
  assert.deepEqual(topLevelBlocks(html), ['div.pdf-sub-head', 'table.pdf-info']);
  assert.deepEqual(tableRows(html, 'pdf-info'), [['GRIP EQUIPMENT', '—']], 'a blank item prints no row');
});

test('the camera block: crew lead, vendor, items, notes and gear check', () => {
  const data = sheet();
  data.crew = [{ role: 'DOP', name: 'Dee', mobile: '0400' }, { role: 'dp', name: 'Second', mobile: '' }];
  Object.assign(data.equipment.camera, {
    vendor: 'Rentals', vendorPhone: '02 5555', vendorAddress: '2 Dock St', vendorContact: 'Max',
    items: [{ label: 'Lenses', desc: 'Primes\nZooms', source: 'Rentals' }, { label: 'Body', desc: 'Alexa', source: '' }],
    notes: 'Check\nbatteries', gearCheckDate: 'Fri 10am',
  });
  const html = markup(renderDeptToPDF(data, 'camera', 'CAMERA EQUIPMENT'));
  assert.match(html, /^<div class="pdf-sub-head">CAMERA EQUIPMENT<\/div><table class="pdf-info" style="margin-top:8px" data-rows="dept-camera">/);
  assert.deepEqual(tableRows(html, 'pdf-info'), [
    ['CAMERA EQUIPMENT', 'Dee', 'M', '0400'],
    ['', 'Rentals', 'T', '02 5555'],
    ['2 Dock St'],
    ['Contact: Max'],
    ['Lenses', 'Primes\nZooms ex Rentals'],
    ['Body', 'Alexa'],
    ['Check\nbatteries'],
    ['Gear Check & Pick Up', 'Fri 10am'],
  ]);
  assert.match(html, /<td class="addr-line note" colspan="4">Check<br>batteries<\/td>/);
});

test('a manual lead with only a phone prints an empty name', () => {
  const data = sheet();
  data.equipment.lighting.leadOverride = { name: '', phone: '0499' };
  assert.deepEqual(tableRows(markup(renderDeptToPDF(data, 'lighting', 'LIGHTING EQUIPMENT')), 'pdf-info'), [['LIGHTING EQUIPMENT', '', 'M', '0499']]);
});

test('hair and make-up lists every matching artist unless a manual lead is named', () => {
  const data = sheet();
  data.crew = [
    { role: 'HMU', name: 'Ann', mobile: '01' },
    { role: 'Gaffer', name: 'Gus' },
    { role: 'Hair & Make-up', name: 'Bea', mobile: '' },
    { role: 'Makeup', name: 'Cy', mobile: '03' },
  ];
  const opts = { multiLead: true };
  assert.deepEqual(tableRows(markup(renderDeptToPDF(data, 'hmu', 'HAIR & MAKE UP', opts)), 'pdf-info'), [
    ['HAIR & MAKE UP', 'Ann · HMU', 'M', '01'],
    ['', 'Bea · Hair & Make-up', '', ''],
    ['', 'Cy · Makeup', 'M', '03'],
  ]);
  data.equipment.hmu.leadOverride = { name: 'Key Artist', phone: '' };
  assert.deepEqual(tableRows(markup(renderDeptToPDF(data, 'hmu', 'HAIR & MAKE UP', opts)), 'pdf-info'), [['HAIR & MAKE UP', 'Key Artist', '', '']]);
});

test('a switched-off department prints nothing and keeps its data', () => {
  const data = sheet();
  data.equipment.wardrobe.notes = 'Steamer';
  data.equipment.wardrobe._enabled = false;
  assert.doesNotMatch(markup(composeEquipment(data)), /WARDROBE/);
  data.equipment.wardrobe._enabled = true;
  assert.match(markup(composeEquipment(data)), />WARDROBE</);
});

test('post, production contacts, insurance and safety notes close the section', () => {
  const data = sheet();
  Object.assign(data.post, { name: 'Post Co', phone: '02 7', address: '5 Edit Ln', contact: 'Ed', editor: 'Ola', grade: 'Gus' });
  Object.assign(data.productionContacts, { courier: 'Fast', taxis: '', weather: 'Sunny\nWindy' });
  Object.assign(data.insurance, { name: 'Safe Ins', phone: '', contact: 'Ivy' });
  data.brand.safety = 'No smoking.\nWear boots.';
  const html = markup(composeEquipment(data));
  assert.deepEqual(topLevelBlocks(html), [
    'div.pdf-section-head',
    'div.pdf-sub-head', 'table.pdf-info',
    'div.pdf-sub-head', 'table.pdf-info',
    'div.pdf-sub-head', 'table.pdf-info',
    'div.pdf-section-head', 'div',
  ]);
  const [post, contacts, insurance] = html.split('<div class="pdf-sub-head">').slice(1);
  assert.deepEqual(tableRows(post, 'pdf-info'), [
    ['POST HOUSE', 'Post Co', 'T', '02 7'], ['5 Edit Ln'], ['Contact', 'Ed'], ['Editor / Online', 'Ola'], ['Grade', 'Gus'],
  ]);
  assert.deepEqual(tableRows(contacts, 'pdf-info'), [['Local courier', 'Fast'], ['Weather', 'Sunny\nWindy']]);
  assert.deepEqual(tableRows(insurance, 'pdf-info'), [['INSURANCE COMPANY', 'SAFE INS', '', ''], ['Contact', 'Ivy']]);
  assert.match(textOf(html), /SAFETY NOTESNo smoking\.\nWear boots\.$/);

  data._equipExtra = { post: { _enabled: false }, insurance: { _enabled: false }, productionContacts: { _enabled: false } };
  data.sections.safety = false;
  assert.deepEqual(topLevelBlocks(markup(composeEquipment(data))), ['div.pdf-section-head']);
});

test('with the section off nothing prints, whatever the inner switches say', () => {
  const data = sheet();
  data.post.name = 'Post Co';
  data.brand.safety = 'Boots.';
  data.sections.equipment = false;
  assert.equal(markup(composeEquipment(data)), '');
});
