// Section 8: where the crew stay on overnight shoots.
import { sectionEnabled } from '../../model/accessors.js';
import { cellsRow, emptyBlock, headCells, listTable, sectionHead } from './blocks.js';
import { inline } from './text.js';

function _stayRow(stay) {
  const rest = [stay.address, stay.checkIn, stay.checkOut, stay.confirmation, stay.guests].map(inline);
  return cellsRow([`<b>${inline(stay.name)}</b>`, ...rest]);
}

export function composeAccommodation(data) {
  if (!sectionEnabled('accommodation', data)) return '';
  const stays = Array.isArray(data.accommodation) ? data.accommodation : [];
  const body = stays.length
    ? listTable({
        cls: 'pdf-cast',
        head: headCells(['PROPERTY', 'ADDRESS', 'CHECK-IN', 'CHECK-OUT', 'CONF #', 'GUESTS']),
        body: stays.map(_stayRow),
        style: 'margin-top:6px',
      })
    : emptyBlock('No accommodation added yet.');
  return sectionHead('ACCOMMODATION') + body;
}
