// Undo and redo of a map's annotations, one pair of stacks per location for
// the life of the window. Each entry is the annotation list as it was.

const MAX_STEPS = 200;

function _copy(annotations) {
  return structuredClone(annotations);
}

export function createMapHistory() {
  const stacks = new Map();
  const of = (locId) => {
    if (!stacks.has(locId)) stacks.set(locId, { undo: [], redo: [] });
    return stacks.get(locId);
  };
  return {
    // Called with the list as it is just before a change.
    record(locId, annotations) {
      const { undo, redo } = of(locId);
      undo.push(_copy(annotations));
      if (undo.length > MAX_STEPS) undo.shift();
      redo.length = 0;
    },
    // The list to restore, or null when there is nothing to undo.
    undo(locId, current) {
      const { undo, redo } = of(locId);
      if (!undo.length) return null;
      redo.push(_copy(current));
      return undo.pop();
    },
    redo(locId, current) {
      const { undo, redo } = of(locId);
      if (!redo.length) return null;
      undo.push(_copy(current));
      return redo.pop();
    },
    forget(locId) {
      stacks.delete(locId);
    },
  };
}
