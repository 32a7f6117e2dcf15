// The libraries take in the people and places of a sheet: every document
// opened, and the legacy sheet when its libraries are still empty.
import { mergePeopleIntoContacts } from './contacts.js';
import { mergeSheetLocationsIntoLibrary } from './locations.js';
import { storeLibraryEntries } from './library-store.js';

// Stores and returns the entries added or filled.
export function mergeSheetIntoLibraries(data) {
  const changed = { contacts: mergePeopleIntoContacts(data), locations: mergeSheetLocationsIntoLibrary(data) };
  storeLibraryEntries('contacts', changed.contacts);
  storeLibraryEntries('locations', changed.locations);
  return changed;
}

export function seedLibrariesFromSheet(data) {
  if (!data.contactsDB?.length) mergePeopleIntoContacts(data);
  if (!data.locationsDB?.length) mergeSheetLocationsIntoLibrary(data);
}
