// Reordering the shown day's location cards by dragging a card's handle onto
// another card; only that day's cards are in the panel, so a location never
// moves to another day.
import { locationDropIndex } from '../rules/location-drop.js';

const MARKS = ['drag-over-top', 'drag-over-bottom'];

// move(from, to) moves the entry; wired anew for every drawn panel.
export function wireLocationDrag(panel, move) {
  let draggedId = null;
  const cards = () => [...panel.querySelectorAll('.loc-card')];
  const indexOf = (id) => cards().findIndex((card) => card.dataset.locId === id);
  const lowerHalf = (card, event) => {
    const rect = card.getBoundingClientRect();
    return event.clientY > rect.top + rect.height / 2;
  };

  for (const card of cards()) {
    const handle = card.querySelector('.loc-drag');
    handle.addEventListener('dragstart', (event) => {
      draggedId = card.dataset.locId;
      card.classList.add('dragging');
      event.dataTransfer.effectAllowed = 'move';
      event.dataTransfer.setData('text/plain', draggedId);
    });
    handle.addEventListener('dragend', () => {
      draggedId = null;
      for (const other of cards()) other.classList.remove('dragging', ...MARKS);
    });
    card.addEventListener('dragover', (event) => {
      if (draggedId === null || card.dataset.locId === draggedId) return;
      event.preventDefault();
      const lower = lowerHalf(card, event);
      card.classList.toggle('drag-over-bottom', lower);
      card.classList.toggle('drag-over-top', !lower);
    });
    card.addEventListener('dragleave', () => card.classList.remove(...MARKS));
    card.addEventListener('drop', (event) => {
      if (draggedId === null || card.dataset.locId === draggedId) return;
      event.preventDefault();
      const from = indexOf(draggedId);
      const target = indexOf(card.dataset.locId);
      const lower = lowerHalf(card, event);
      card.classList.remove(...MARKS);
      move(from, locationDropIndex(from, target, lower));
    });
  }
}
