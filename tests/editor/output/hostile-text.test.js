import { test } from 'node:test';
import assert from 'node:assert/strict';
import { composeSections } from '../../../editor/output/compose/index.js';
import { sheet } from './sheet-html.js';

const HOSTILE = ['<img src=x onerror=alert(1)>', 'javascript:alert(1)', '"><script>alert(1)</script>'];

// Every text field of a full sheet holds `text`; ids and flags stay as they are.
function hostileSheet(text) {
  const data = sheet();
  const day = { id: 1, label: text, date: text, firstLight: text, sunrise: text, sunset: text, lastLight: text, calltimes: [{ label: text, time: text, location: text }] };
  const contact = { role: text, name: text, phone: text, email: text };
  const person = { role: text, name: text, agt: text, mobile: text, email: text, days: { 1: { required: true, calltime: text } } };
  const loc = {
    id: 'cl_1', name: text, address: text, mapsLink: text, contact: text, contactPhone: text, parkingEss: text, parkingNon: text,
    police: text, policePhone: text, hospital: text, hospitalPhone: text, fire: text, firePhone: text,
    map: { imageUrl: text, imageWidth: 10, imageHeight: 10, annotations: [] },
  };
  Object.assign(data, {
    job: { number: text, title: text, product: text, duration: text },
    client: { name: text, contacts: [contact] },
    agency: { name: text, address: text, contacts: [contact] },
    days: [day],
    location: { day1: [loc, { ...loc, id: 'cl_2' }] },
    crew: [person],
    cast: [person, { ...person, days: { 1: { required: true, calltime: '' } } }],
    agents: [{ name: text, phone: text, email: text }],
    catering: { caterer: text, meals: [{ dayId: 1, meal: text, caterer: text, time: text, delivery: text, agency: text, crew: text, cast: text }] },
    post: { name: text, address: text, phone: text, contact: text, editor: text, grade: text },
    insurance: { name: text, contact: text, phone: text },
    productionContacts: { courier: text, taxis: text, weather: text },
    accommodation: [{ id: 'a_1', name: text, address: text, checkIn: text, checkOut: text, confirmation: text, guests: text }],
    flights: [{ id: 'f_1', traveller: text, airline: text, flightNumber: text, from: text, to: text, departs: text, arrives: text, confirmation: text }],
  });
  Object.assign(data.sections, { accommodation: true, flights: true });
  Object.assign(data.brand, { logo: text, companyName: text, address: text, phone: text, contacts: [contact], sustainability: text, confidentiality: text, safety: text });
  for (const key of Object.keys(data.brand.invoicing)) data.brand.invoicing[key] = text;
  for (const dept of Object.values(data.equipment)) {
    Object.assign(dept, { leadOverride: { name: text, phone: text }, vendor: text, vendorAddress: text, vendorPhone: text, vendorContact: text, notes: text, items: [{ label: text, desc: text, source: text }] });
  }
  data.equipment.camera.gearCheckDate = text;
  return data;
}

test('hostile text in every field prints literally and never as markup or a link', () => {
  for (const text of HOSTILE) {
    const html = composeSections(hostileSheet(text)).map((s) => s.html).join('');
    assert.doesNotMatch(html, /<img src=x|<script|onerror=alert\(1\)>/i, text);
    assert.doesNotMatch(html, /<a\b|href=|src="(?!data:image\/)/i, text);
    assert.doesNotMatch(html, /"><script/, text);
    const escaped = text.replaceAll('&', '&amp;').replaceAll('<', '&lt;').replaceAll('>', '&gt;').replaceAll('"', '&quot;');
    assert.ok(html.split(escaped).length > 40, `${text} prints as text in the fields`);
  }
});
