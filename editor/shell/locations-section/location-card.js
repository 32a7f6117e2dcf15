// One location card: its head (drag handle, number, name pill, remove), the
// thirteen fields, and the empty slot where the location's map is mounted.
// Values go in as input values and text, never as markup.

const MAPS_LINK_EXAMPLE = 'https://maps.app.goo.gl/abc123';

const MAIN_FIELDS = [
  { field: 'name', label: 'Location name', placeholder: 'Location name — start typing to pick from your library' },
  { field: 'address', label: 'Address' },
  { field: 'contact', label: 'Contact' },
  { field: 'contactPhone', label: 'Phone' },
  { field: 'mapsLink', label: 'Maps link', placeholder: MAPS_LINK_EXAMPLE },
  { field: 'parkingEss', label: 'Parking — essential', lines: true },
  { field: 'parkingNon', label: 'Parking — non essential', lines: true },
];

const EMERGENCY_PAIRS = [
  ['police', 'Police', 'policePhone'],
  ['hospital', 'Hospital', 'hospitalPhone'],
  ['fire', 'Fire', 'firePhone'],
];

// onField(field, value) writes one field; onRemove() removes or clears the card.
export function locationCard(loc, idx, total, { onField, onRemove }) {
  const card = element('div', 'loc-card');
  card.dataset.locId = loc.id;
  card.dataset.locIdx = String(idx);
  const body = element('div', 'loc-card-body');
  body.append(
    ...MAIN_FIELDS.map((spec) => fieldRow(loc, spec, onField)),
    element('div', 'loc-emergency-title', 'Emergency details'),
    ...EMERGENCY_PAIRS.map(([field, label, phone]) =>
      pairRow(fieldRow(loc, { field, label }, onField), fieldRow(loc, { field: phone, label: 'Phone' }, onField, 'loc-phone-row')),
    ),
  );
  const mapSlot = element('div', 'loc-map-slot');
  mapSlot.dataset.locId = loc.id;
  card.append(cardHead(loc, idx, total, onRemove), body, mapSlot);
  return card;
}

function cardHead(loc, idx, total, onRemove) {
  const head = element('div', 'loc-card-head');
  const handle = element('span', 'loc-drag', '⠿');
  handle.draggable = true;
  handle.title = 'Drag to reorder';
  head.append(handle, element('span', 'loc-card-number', `Location ${idx + 1}`));
  if (loc.name) head.append(element('span', 'loc-name-pill', loc.name));
  head.append(element('span', 'loc-head-spacer'));
  const remove = element('button', 'loc-remove', '✕');
  remove.type = 'button';
  remove.title = total > 1 ? 'Remove this location' : 'Clear this location';
  remove.setAttribute('aria-label', remove.title);
  remove.addEventListener('click', onRemove);
  head.append(remove);
  return head;
}

function fieldRow(loc, { field, label, placeholder, lines }, onField, className = 'loc-field-row') {
  const row = element('label', className);
  const input = lines ? element('textarea') : element('input');
  if (!lines) {
    input.type = 'text';
    input.autocomplete = 'off';
  } else input.rows = 2;
  if (field === 'name') input.id = `loc-name-${loc.id}`;
  if (placeholder) input.placeholder = placeholder;
  input.dataset.field = field;
  input.value = loc[field] ?? '';
  input.addEventListener('input', () => onField(field, input.value));
  row.append(element('span', 'loc-field-label', label), input);
  return row;
}

function pairRow(left, right) {
  const row = element('div', 'loc-pair-row');
  row.append(left, right);
  return row;
}

function element(tag, className = '', text = '') {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text) node.textContent = text;
  return node;
}
