// Section 9: every flight leg of the job.
import { sectionEnabled } from '../../model/accessors.js';
import { cellsRow, emptyBlock, headCells, listTable, sectionHead } from './blocks.js';
import { inline } from './text.js';

function _legRow(leg) {
  const rest = [leg.airline, leg.flightNumber, leg.from, leg.to, leg.departs, leg.arrives, leg.confirmation].map(inline);
  return cellsRow([`<b>${inline(leg.traveller)}</b>`, ...rest]);
}

export function composeFlights(data) {
  if (!sectionEnabled('flights', data)) return '';
  const legs = Array.isArray(data.flights) ? data.flights : [];
  const body = legs.length
    ? listTable({
        cls: 'pdf-cast',
        head: headCells(['TRAVELLER', 'AIRLINE', 'FLIGHT #', 'FROM', 'TO', 'DEPARTS', 'ARRIVES', 'CONF #']),
        body: legs.map(_legRow),
        style: 'margin-top:6px',
      })
    : emptyBlock('No flights added yet.');
  return sectionHead('FLIGHTS') + body;
}
