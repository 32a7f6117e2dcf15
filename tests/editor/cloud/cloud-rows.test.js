// The account tables' rows: columns from the record with empty values as
// null, the whole record as `blob`, and the logo's object name.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { brandRow, contactRow, entriesFromRows, locationRow, logoObjectPath } from '../../../editor/cloud/cloud-rows.js';

const AT = '2026-12-16T10:00:00.000Z';
const MIGRATION = new URL('../../../cloud/migrations/20261216000000_account_tables.sql', import.meta.url);

function tableColumns(table) {
  const sql = readFileSync(MIGRATION, 'utf8');
  const body = sql.slice(sql.indexOf(`create table public.${table} (`)).split('\n);')[0];
  return body.split('\n').slice(1).map((line) => line.trim().split(' ')[0]).filter((name) => /^[a-z_]+$/.test(name) && name !== 'primary');
}

test('rows carry the columns with empty values as null and the whole record as blob', () => {
  const brand = { companyName: 'Harbour', address: '', phone: '02', brandColour: '#fff', logoUrl: 'https://x/logo.png', logo: 'data:', contacts: [] };
  assert.deepEqual(brandRow('u1', brand, AT), {
    user_id: 'u1', company_name: 'Harbour', address: null, phone: '02', website: null, brand_colour: '#fff',
    default_sender_name: null, default_sender_email: null, logo_url: 'https://x/logo.png', blob: brand, updated_at: AT,
  });

  const contact = { id: 'c1', name: 'Ann', email: '', displayName: 'Annie', emergencyContact: 'Bo', preferredContact: 'sms', usedCount: 3, createdAt: 1 };
  const row = contactRow('u1', contact, AT);
  assert.equal(row.client_id, 'c1');
  assert.deepEqual([row.name, row.email, row.display_name, row.emergency_contact, row.preferred_contact, row.abn],
    ['Ann', null, 'Annie', 'Bo', 'sms', null]);
  assert.equal(row.blob, contact);

  const location = { id: 'l1', name: 'Studio', contact: 'Sam', parkingEss: 'Lot A', hospital: '', generalNotes: 'Quiet', map: { pins: [] } };
  const place = locationRow('u1', location, AT);
  assert.deepEqual([place.client_id, place.contact_name, place.parking_essentials, place.hospital_name, place.general_notes],
    ['l1', 'Sam', 'Lot A', null, 'Quiet']);
  assert.equal(place.blob, location);

  const rows = { brand_profiles: brandRow('u1', {}, AT), contacts: contactRow('u1', {}, AT), locations: place };
  for (const [table, made] of Object.entries(rows)) assert.deepEqual(Object.keys(made).sort(), tableColumns(table).sort(), table);
});

test('entries come back from the blobs that carry an id, as copies', () => {
  const rows = [{ blob: { id: 'c1', name: 'Ann' } }, { blob: { name: 'no id' } }, { blob: null }, {}];
  const entries = entriesFromRows(rows);
  assert.deepEqual(entries, [{ id: 'c1', name: 'Ann' }]);
  assert.notEqual(entries[0], rows[0].blob);
});

test('the logo is stored as logo plus the lower-cased extension, png without one', () => {
  const cases = [['Brand.PNG', 'u1/logo.png'], ['mark.Svg', 'u1/logo.svg'], ['logo.final.JPEG', 'u1/logo.jpeg'], ['logo', 'u1/logo.png'], ['', 'u1/logo.png']];
  for (const [name, path] of cases) assert.equal(logoObjectPath('u1', name), path, name);
});
