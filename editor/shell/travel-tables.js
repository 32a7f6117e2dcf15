// The Accommodation and Flights tables: wide rows that scroll sideways, a
// fresh id per row, typing that reaches the preview at once.
import { state } from '../model/state.js';
import { ID_PREFIX, SHORT_RANDOM_CHARS, newId } from '../model/ids.js';
import { EDITS } from './edits.js';
import { PANEL, definePanel } from './panels.js';
import { createTable } from './table-controller.js';
import { deleteCell, handleCell, inputCell, rowElement } from './table-cells.js';

const ACCOMMODATION_COLUMNS = [
  ['name', 'Hotel / Airbnb', 'cell-name'],
  ['address', 'Address', 'cell-wide'],
  ['checkIn', 'Check-in', 'cell-time'],
  ['checkOut', 'Check-out', 'cell-time'],
  ['confirmation', 'Confirmation #', 'cell-phone'],
  ['guests', 'Guests / Rooms', 'cell-wide'],
];

const FLIGHT_COLUMNS = [
  ['traveller', 'Traveller', 'cell-name'],
  ['airline', 'Airline', 'cell-role'],
  ['flightNumber', 'Flight #', 'cell-time'],
  ['from', 'From', 'cell-role'],
  ['to', 'To', 'cell-role'],
  ['departs', 'Departs', 'cell-role'],
  ['arrives', 'Arrives', 'cell-role'],
  ['confirmation', 'Confirmation #', 'cell-phone'],
];

function blankRow(prefix, columns) {
  const row = { id: newId(prefix, SHORT_RANDOM_CHARS) };
  for (const [field] of columns) row[field] = '';
  row.notes = '';
  return row;
}

// One table of the record key's rows; returns its drawing function.
function travelTable({ key, columns, prefix, edits, tbody, addButton, emptyText }) {
  const table = createTable({
    list: () => state.data[key],
    makeList: () => (state.data[key] = []),
    newRow: () => blankRow(prefix, columns),
    edits,
    addButton,
  });

  // A row deleted meanwhile takes no typing.
  function setField(i, field, value) {
    if (!table.list()[i]) return;
    table.setCell(i, field, value);
  }

  function rowFor(entry, i) {
    const row = rowElement(i);
    row.append(
      handleCell(),
      ...columns.map(([field, placeholder, cls]) =>
        inputCell(entry[field], (v) => setField(i, field, v), { placeholder, class: cls, 'data-focus-key': field }),
      ),
      deleteCell(() => table.remove(i)),
    );
    return row;
  }

  return () => table.fill(tbody, rowFor, { columns: columns.length + 2, emptyText });
}

export function mountTravelTables({ accommodationBody, addAccommodationButton, flightsBody, addFlightButton }) {
  const drawAccommodation = travelTable({
    key: 'accommodation',
    columns: ACCOMMODATION_COLUMNS,
    prefix: ID_PREFIX.accommodation,
    edits: EDITS.accommodation,
    tbody: accommodationBody,
    addButton: addAccommodationButton,
    emptyText: 'No accommodation yet',
  });
  const drawFlights = travelTable({
    key: 'flights',
    columns: FLIGHT_COLUMNS,
    prefix: ID_PREFIX.flight,
    edits: EDITS.flights,
    tbody: flightsBody,
    addButton: addFlightButton,
    emptyText: 'No flights yet',
  });
  definePanel(PANEL.accommodation, drawAccommodation);
  definePanel(PANEL.flights, drawFlights);
}
