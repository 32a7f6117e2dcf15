// Export mode: the page shows the call sheet view alone, 210 mm wide, whatever
// view the producer is on, so the capture sees only the sheet.
export const EXPORT_MODE_CLASS = 'pdf-export-mode';

export function afterFrames(count) {
  return new Promise((resolve) => {
    const step = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => step(left - 1)));
    step(count);
  });
}

export async function withCallSheetExportMode(work) {
  const roots = [document.documentElement, document.body];
  for (const root of roots) root.classList.add(EXPORT_MODE_CLASS);
  try {
    await afterFrames(2);
    return await work();
  } finally {
    for (const root of roots) root.classList.remove(EXPORT_MODE_CLASS);
  }
}
