// The shoot-day tabs: select, add, and reorder by dragging a tab onto another.
import { state } from '../model/state.js';
import { PANEL, definePanel, redrawPanels } from './panels.js';
import { addDay, dropDayTab, selectDay } from './day-actions.js';
import { redrawKeepingFocus } from './keep-focus.js';

const DROP_CLASSES = ['drop-before', 'drop-after'];

let strip = null;
let draggedId = null;

export function mountDayTabs(element) {
  strip = element;
  strip.addEventListener('click', onClick);
  strip.addEventListener('dragstart', onDragStart);
  strip.addEventListener('dragover', onDragOver);
  strip.addEventListener('dragleave', (event) => dayTabOf(event)?.classList.remove(...DROP_CLASSES));
  strip.addEventListener('drop', onDrop);
  strip.addEventListener('dragend', endDrag);
  definePanel(PANEL.dayTabs, renderDayTabs);
}

function renderDayTabs() {
  const tabs = state.data.days.map((day) => {
    const tab = tabButton(day.label, 'day-tab', `day-${day.id}`);
    tab.dataset.dayId = String(day.id);
    tab.draggable = true;
    tab.setAttribute('role', 'tab');
    const active = day.id === state.data.activeDayId;
    tab.classList.toggle('active', active);
    tab.setAttribute('aria-selected', String(active));
    return tab;
  });
  redrawKeepingFocus(strip, () => strip.replaceChildren(...tabs, tabButton('+ Add day', 'day-tab add', 'add')));
  redrawPanels(PANEL.locationDayTabs);
}

function tabButton(text, className, focusKey) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = className;
  button.dataset.focusKey = focusKey;
  button.textContent = text;
  return button;
}

function dayTabOf(event) {
  return event.target.closest?.('.day-tab[data-day-id]') ?? null;
}

function idOf(tab) {
  return Number(tab.dataset.dayId);
}

function onClick(event) {
  const tab = event.target.closest('.day-tab');
  if (!tab) return;
  if (tab.dataset.dayId) selectDay(idOf(tab));
  else addDay();
}

function onDragStart(event) {
  const tab = dayTabOf(event);
  if (!tab) return;
  draggedId = idOf(tab);
  tab.classList.add('dragging');
  event.dataTransfer.effectAllowed = 'move';
  event.dataTransfer.setData('text/plain', tab.dataset.dayId);
}

function dropsAfter(tab, event) {
  const rect = tab.getBoundingClientRect();
  return event.clientX > rect.left + rect.width / 2;
}

function onDragOver(event) {
  const tab = dayTabOf(event);
  if (draggedId === null || !tab || idOf(tab) === draggedId) return;
  event.preventDefault();
  const after = dropsAfter(tab, event);
  tab.classList.toggle('drop-after', after);
  tab.classList.toggle('drop-before', !after);
}

function onDrop(event) {
  const tab = dayTabOf(event);
  if (draggedId === null || !tab) return;
  event.preventDefault();
  const moved = draggedId;
  endDrag();
  dropDayTab(moved, idOf(tab), dropsAfter(tab, event));
}

function endDrag() {
  draggedId = null;
  for (const tab of strip.querySelectorAll('.day-tab')) tab.classList.remove('dragging', ...DROP_CLASSES);
}
