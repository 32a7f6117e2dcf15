// What the producer does with shoot days, and everything each change redraws.
import { state } from '../model/state.js';
import { save } from '../model/storage.js';
import { render } from '../output/render.js';
import * as days from '../model/rules/days.js';
import { PANEL, redrawPanels } from './panels.js';
import { simpleConfirm } from './confirm-dialog.js';
import { toast } from './toast.js';

// Everything that shows days or people per day.
const DAY_LIST_PANELS = [PANEL.dayTabs, PANEL.dayPanel, PANEL.locations, PANEL.catering, PANEL.crew, PANEL.cast];

function afterDayListChange() {
  redrawPanels(...DAY_LIST_PANELS);
  save();
  render();
}

export function activeDay() {
  return days.activeDay(state.data);
}

export function selectDay(id) {
  state.data.activeDayId = id;
  redrawPanels(PANEL.dayTabs, PANEL.dayPanel, PANEL.locations, PANEL.catering, PANEL.cast);
  save();
  render();
}

export function addDay() {
  days.addDay(state.data);
  afterDayListChange();
}

export function duplicateDay() {
  const copy = days.duplicateDay(state.data);
  if (!copy) return;
  afterDayListChange();
  toast(`Duplicated → ${copy.label}`);
}

export async function removeDay() {
  const day = activeDay();
  if (!day) return;
  if (state.data.days.length <= 1) {
    toast(days.LAST_DAY_REFUSAL);
    return;
  }
  const { message, ...opts } = days.removeDayConfirmation(day);
  if (!(await simpleConfirm(message, opts))) return;
  if (days.removeDay(state.data, day.id)) afterDayListChange();
}

export function dropDayTab(draggedId, targetId, dropAfter) {
  if (days.moveDayTab(state.data, draggedId, targetId, dropAfter)) afterDayListChange();
}
