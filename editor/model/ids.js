// Text ids: a type prefix, the creation time in milliseconds, "_" and up to
// `randomChars` random base-36 characters. Day ids are small integers and are
// not made here.

export const ID_PREFIX = Object.freeze({
  sheet: 'cs_',
  sheetLocation: 'cl_',
  contact: 'c_',
  location: 'l_',
  accommodation: 'a_',
  flight: 'f_',
  attachment: 'att_',
  annotation: 'an_',
});

// Accommodation and flight rows take four random characters, every other kind five.
export const SHORT_RANDOM_CHARS = 4;

export function newId(prefix, randomChars = 5) {
  const random = Math.random().toString(36).slice(2, 2 + randomChars);
  return `${prefix}${Date.now()}_${random}`;
}
