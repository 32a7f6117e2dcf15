// The account tables' rows made from the brand record and the library
// entries. The editor reads back only `blob`; the columns are for the
// backend. Every empty value is written as null.

const orNull = (value) => (value === undefined || value === null || value === '' ? null : value);

function columns(record, pairs) {
  return Object.fromEntries(pairs.map(([column, field]) => [column, orNull(record?.[field])]));
}

const BRAND_COLUMNS = [
  ['company_name', 'companyName'], ['address', 'address'], ['phone', 'phone'], ['website', 'website'],
  ['brand_colour', 'brandColour'], ['default_sender_name', 'defaultSenderName'],
  ['default_sender_email', 'defaultSenderEmail'], ['logo_url', 'logoUrl'],
];

const CONTACT_COLUMNS = [
  ['client_id', 'id'], ['name', 'name'], ['email', 'email'], ['phone', 'phone'], ['role', 'role'],
  ['category', 'category'], ['department', 'department'], ['agent', 'agent'], ['company', 'company'],
  ['display_name', 'displayName'], ['abn', 'abn'], ['emergency_contact', 'emergencyContact'],
  ['dietary', 'dietary'], ['notes', 'notes'], ['preferred_contact', 'preferredContact'],
];

const LOCATION_COLUMNS = [
  ['client_id', 'id'], ['name', 'name'], ['address', 'address'], ['maps_link', 'mapsLink'],
  ['contact_name', 'contact'], ['contact_phone', 'contactPhone'], ['parking_essentials', 'parkingEss'],
  ['parking_nonessentials', 'parkingNon'], ['hospital_name', 'hospital'], ['hospital_phone', 'hospitalPhone'],
  ['police_name', 'police'], ['police_phone', 'policePhone'], ['fire_name', 'fire'], ['fire_phone', 'firePhone'],
  ['power_notes', 'powerNotes'], ['bathroom_notes', 'bathroomNotes'], ['access_notes', 'accessNotes'],
  ['noise_restrictions', 'noiseRestrictions'], ['council_area', 'councilArea'], ['permit_notes', 'permitNotes'],
  ['wet_weather_notes', 'wetWeatherNotes'], ['safety_notes', 'safetyNotes'], ['general_notes', 'generalNotes'],
];

export function brandRow(userId, brand, updatedAt) {
  return { user_id: userId, ...columns(brand, BRAND_COLUMNS), blob: brand, updated_at: updatedAt };
}

export function contactRow(userId, contact, updatedAt) {
  return { user_id: userId, ...columns(contact, CONTACT_COLUMNS), blob: contact, updated_at: updatedAt };
}

export function locationRow(userId, location, updatedAt) {
  return { user_id: userId, ...columns(location, LOCATION_COLUMNS), blob: location, updated_at: updatedAt };
}

// The entries that rows carry back; a blob without an id is no entry.
export function entriesFromRows(rows) {
  return (rows ?? []).map((row) => row?.blob).filter((blob) => blob && typeof blob === 'object' && blob.id)
    .map((blob) => structuredClone(blob));
}

// Where a user's logo is stored: one name per user, so a new logo replaces the old.
export function logoObjectPath(userId, fileName) {
  const extension = /\.([a-z0-9]+)$/i.exec(String(fileName ?? ''))?.[1]?.toLowerCase() || 'png';
  return `${userId}/logo.${extension}`;
}
