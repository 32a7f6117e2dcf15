// What the producer does with shoot days, and everything each change redraws.
import { state } from '../model/state.js';
import * as days from '../model/rules/days.js';
import { commitEdit } from './commit-edit.js';
import { EDITS } from './edits.js';
import { simpleConfirm } from './confirm-dialog.js';
import { toast } from './toast.js';

export function activeDay() {
  return days.activeDay(state.data);
}

export function selectDay(id) {
  state.data.activeDayId = id;
  commitEdit(EDITS.days.selected);
}

export function addDay() {
  days.addDay(state.data);
  commitEdit(EDITS.days.list);
}

export function duplicateDay() {
  const copy = days.duplicateDay(state.data);
  if (!copy) return;
  commitEdit(EDITS.days.list);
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
  if (days.removeDay(state.data, day.id)) commitEdit(EDITS.days.list);
}

export function dropDayTab(draggedId, targetId, dropAfter) {
  if (days.moveDayTab(state.data, draggedId, targetId, dropAfter)) commitEdit(EDITS.days.list);
}
