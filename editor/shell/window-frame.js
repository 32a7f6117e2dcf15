// The page's title strip and top bar stand in for the native title bar:
// dragging them moves the window, a double-click maximises it, and the
// strip carries the window's minimise, maximise and close buttons.
import { hasHost, invoke } from './host-bridge.js';

const INTERACTIVE = 'button, a, input, textarea, select, [contenteditable], [data-drag-region="false"]';

function isDragTarget(target) {
  return Boolean(target.closest('[data-drag-region]')) && !target.closest(INTERACTIVE);
}

function windowCommand(name, params, failure = `[window] ${name} failed`) {
  invoke(name, params).catch((err) => console.warn(failure, err));
}

export function mountWindowFrame({ dragRegions, controls }) {
  if (!hasHost()) {
    controls.hidden = true;
    return;
  }
  for (const region of dragRegions) {
    region.addEventListener('mousedown', (event) => {
      if (event.button !== 0 || event.detail > 1 || !isDragTarget(event.target)) return;
      event.preventDefault();
      windowCommand('window_start_drag', { button: 1, x: event.clientX, y: event.clientY }, 'startDragging failed');
    });
    region.addEventListener('dblclick', (event) => {
      if (isDragTarget(event.target)) windowCommand('window_toggle_maximize', {});
    });
  }
  controls.addEventListener('click', (event) => {
    const command = event.target.closest('[data-window-command]')?.dataset.windowCommand;
    if (command) windowCommand(command, {});
  });
}
