// The parts of the libraries the sheet's tables and cards use: the name
// autocompletes and the row sync. main.js hands them over; the shell does
// not import the library layer.
let hooks = null;

// { attachContactAutocomplete(input, hint, onSelect), attachLocationAutocomplete(input, onSelect), scheduleContactSync(kind, i) }
export function installLibraryHooks(libraryParts) {
  hooks = libraryParts;
}

export function libraryHooks() {
  if (!hooks) throw new Error('The library parts were not handed to the shell');
  return hooks;
}
