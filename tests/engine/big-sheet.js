// A large sheet with every section switched on and filled: 5 days, 80 crew,
// 40 cast, two locations a day, three meals a day, every department.
import { blank, blankDay, blankCsLocation } from '../../editor/model/record.js';

const POLICY = 'Leave the location as you found it. Take all rubbish with you and keep noise down after dark. ';
const ROLES = ['Director', 'DOP', '1st AC', 'Gaffer', 'Key Grip', 'Art Director', 'Stylist', 'Hair & Make Up', 'Unit Manager', 'Runner'];
const CALL_LABELS = ['Crew call', 'HMU', 'Talent', 'Agency / Client', 'Breakfast', 'Lunch', 'Est Wrap', 'Unit'];

const contacts = (count, role, prefix) =>
  Array.from({ length: count }, (_, i) => ({ role, name: `${prefix} ${i + 1}`, phone: `0400 000 00${i}`, email: `p${i}@mail.test` }));

function day(id) {
  return {
    ...blankDay(id, `Day ${id}`),
    date: `Mon ${id} March`,
    firstLight: '5:40am',
    sunrise: '6:05am',
    sunset: '7:31pm',
    lastLight: '7:56pm',
    calltimes: CALL_LABELS.map((label, i) => ({ label, time: `${6 + i}:00am`, location: 'Base camp' })),
  };
}

function location(dayId, n) {
  return {
    ...blankCsLocation(),
    name: `Location ${n} of day ${dayId}`,
    address: `${n} Beach Rd, Bondi`,
    contact: 'Site manager',
    contactPhone: '0433 333 333',
    mapsLink: 'https://maps.example/site',
    parkingEss: 'Trucks on Campbell Pde',
    parkingNon: 'Public car park',
    police: 'Bondi Police',
    policePhone: '02 9365 9699',
    hospital: 'St Vincents',
    hospitalPhone: '02 8382 1111',
  };
}

function person(i, role, name, days) {
  const dayEntries = Object.fromEntries(days.map(({ id }) => [String(id), { required: id !== 3, calltime: id === 2 ? '7:30am' : '' }]));
  return { role, name, agt: i % 3 ? '' : 'Y', mobile: `0455 000 ${String(i).padStart(3, '0')}`, email: `m${i}@mail.test`, days: dayEntries };
}

export function bigSheet() {
  const d = blank();
  d.job = { number: 'J-2291', title: 'Summer launch', product: 'Aurora Sparkling Water', duration: '2 x 30s' };
  d.client = { name: 'Aurora Beverages', contacts: contacts(3, 'Brand manager', 'Client') };
  d.agency = { name: 'Fieldline Agency', address: '12 Harbour St, Sydney', contacts: contacts(4, 'Producer', 'Agency') };
  Object.assign(d.brand, {
    companyName: 'Northlight Films',
    address: '4 Studio Lane, Sydney',
    phone: '02 9000 0000',
    contacts: contacts(3, 'EP', 'Brand'),
    sustainability: POLICY.repeat(3),
    confidentiality: POLICY.repeat(4),
    safety: POLICY.repeat(5),
  });
  d.days = [1, 2, 3, 4, 5].map(day);
  d.location = Object.fromEntries(d.days.map(({ id }) => [`day${id}`, [location(id, 1), location(id, 2)]]));
  d.crew = Array.from({ length: 80 }, (_, i) => person(i, ROLES[i % ROLES.length], `Crew Member ${i + 1}`, d.days));
  d.cast = Array.from({ length: 40 }, (_, i) => person(i, `Talent ${i + 1}`, `Cast Member ${i + 1}`, d.days));
  d.agents = contacts(3, '', 'Agency').map(({ name, phone, email }) => ({ name, phone, email }));
  d.catering.meals = d.days.flatMap(({ id }) =>
    ['Breakfast', 'Lunch', 'Afternoon tea'].map((meal) => ({
      dayId: id, meal, caterer: 'Good Food Co', time: '7:00am', delivery: 'Drop Off', agency: '2', crew: '40', cast: '10',
    })));
  for (const dept of Object.values(d.equipment)) {
    Object.assign(dept, {
      vendor: 'Rentals Pty', vendorPhone: '02 9222 2222', vendorAddress: '1 Hire St', notes: 'Return by Friday',
      items: [1, 2, 3, 4].map((i) => ({ label: `Item ${i}`, desc: 'Camera kit with lenses', source: 'Rentals' })),
    });
  }
  d.post = { name: 'Post House', address: '9 Edit St', phone: '02 9333 3333', contact: 'Post producer', editor: 'Editor', grade: 'Colourist' };
  d.insurance = { name: 'Insure Co', contact: 'Broker', phone: '02 9444 4444' };
  d.sections = { ...d.sections, accommodation: true, flights: true };
  d.accommodation = Array.from({ length: 10 }, (_, i) => ({
    name: `Hotel ${i}`, address: 'Main St', checkIn: 'Sun', checkOut: 'Sat', confirmation: 'X123', guests: 'Crew',
  }));
  d.flights = Array.from({ length: 10 }, (_, i) => ({
    traveller: `Traveller ${i}`, airline: 'QF', flightNumber: `QF${400 + i}`, from: 'MEL', to: 'SYD', departs: '6:00', arrives: '7:25', confirmation: 'ABC',
  }));
  return d;
}
