// Export mode: the call sheet view is laid out whatever view the producer is
// on, and the printed page shows it alone, 210 mm wide, so the capture sees
// only the sheet.
export const EXPORT_MODE_CLASS = 'pdf-export-mode';

function _afterFrames(count) {
  return new Promise((resolve) => {
    const step = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => step(left - 1)));
    step(count);
  });
}

// The editor pane leaves the screen meanwhile; the field being edited gets
// its focus back afterwards.
export async function withCallSheetExportMode(work) {
  const roots = [document.documentElement, document.body];
  const focused = document.activeElement;
  for (const root of roots) root.classList.add(EXPORT_MODE_CLASS);
  try {
    await _afterFrames(2);
    return await work();
  } finally {
    for (const root of roots) root.classList.remove(EXPORT_MODE_CLASS);
    if (focused?.isConnected) focused.focus({ preventScroll: true });
  }
}
