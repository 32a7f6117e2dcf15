// The link between the people typed into the sheet and the contacts library:
// name inputs offer library contacts, and edited rows are handed to the
// library to learn from. The library connects itself here when it loads;
// until then rows are plain text.

let library = null;

// attachContactAutocomplete(input, categoryHint, onSelect), scheduleContactSync(type, i)
export function connectContactsLibrary({ attachContactAutocomplete, scheduleContactSync }) {
  library = { attachContactAutocomplete, scheduleContactSync };
}

export function offerContacts(input, categoryHint, onSelect) {
  library?.attachContactAutocomplete(input, categoryHint, onSelect);
}

export function scheduleRowSync(type, index) {
  library?.scheduleContactSync(type, index);
}

// The chosen contact names the row; its other details fill only the row's
// empty fields. fill maps row fields to contact fields.
export function fillRowFromContact(row, contact, fill) {
  row.name = contact.name;
  row.contactId = contact.id;
  for (const [rowField, contactField] of Object.entries(fill)) {
    if (!row[rowField] && contact[contactField]) row[rowField] = contact[contactField];
  }
}
