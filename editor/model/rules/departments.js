// Which equipment departments and pseudo-departments go on the sheet. The
// flags are view state kept in the record; absent means on.

export function isDeptEnabled(data, key) {
  return data.equipment?.[key]?._enabled !== false;
}

export function isPseudoDeptEnabled(data, key) {
  return data._equipExtra?.[key]?._enabled !== false;
}
