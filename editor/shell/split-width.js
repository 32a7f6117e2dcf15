// Widths of the editor/preview split.

const EDITOR_MIN_PX = 480;
const PREVIEW_MIN_PX = 320;
const SPLIT_HANDLE_PX = 6;

export function clampEditorWidth(width, windowWidth) {
  const widest = windowWidth - PREVIEW_MIN_PX - SPLIT_HANDLE_PX;
  return Math.max(EDITOR_MIN_PX, Math.min(width, widest));
}

// null means the default width.
export function storedEditorWidth(splitPos, windowWidth) {
  if (typeof splitPos !== 'number' || !Number.isFinite(splitPos) || splitPos === 0) return null;
  return clampEditorWidth(splitPos, windowWidth);
}
