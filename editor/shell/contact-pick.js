// A library contact picked from a name input's suggestions fills its row.
import { fillRowFromContact } from '../model/library/contacts.js';
import { toast } from './toast.js';

// table: the row's table controller; kind: crew, cast, or a contact table's.
export function pickContactInto(table, i, entry, kind) {
  table.change((rows) => fillRowFromContact(rows[i], entry, kind));
  toast(`Filled from contacts: ${entry.name}`);
}
