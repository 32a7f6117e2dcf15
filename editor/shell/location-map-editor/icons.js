// The toolbar's line icons, 16 px, drawn in the button's current colour.

const icon = (body) =>
  `<svg viewBox="0 0 16 16" width="16" height="16" fill="none" stroke="currentColor" stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round" aria-hidden="true">${body}</svg>`;

export const TOOL_ICONS = Object.freeze({
  select: icon('<path d="M3 2l9 5-4 1.2L6.4 12.5z"/>'),
  pin: icon('<path d="M8 14.5s4.5-4.2 4.5-7.7a4.5 4.5 0 0 0-9 0c0 3.5 4.5 7.7 4.5 7.7z"/><circle cx="8" cy="6.8" r="1.6"/>'),
  zone: icon('<rect x="2.5" y="3.5" width="11" height="9" rx="1"/>'),
  callout: icon('<path d="M2.5 3.5h11v7h-6l-3 2.5v-2.5h-2z"/>'),
  text: '<span class="lm-tool-serif" aria-hidden="true">T</span>',
  line: icon('<path d="M3 13L13 3"/>'),
  curve: icon('<path d="M2 10c2-6 4-6 6 0s4 6 6 0"/>'),
  arrow: icon('<path d="M3 13L13 3M7 3h6v6"/>'),
});

export const EDIT_ICON = icon('<path d="M10.5 2.5l3 3L6 13H3v-3z"/>');
export const DELETE_ICON = icon('<path d="M3 4.5h10M6.5 4.5V3h3v1.5M4.5 4.5l.7 9h5.6l.7-9"/>');
