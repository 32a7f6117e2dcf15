// Panels and bound inputs the editor already names but whose feature is not
// built yet: each is declared here with the feature that brings it. Anything
// the shell names that is neither drawn nor declared here is a fault, and
// redrawing or binding it throws.

export const COMING_FEATURES = Object.freeze([]);

function declared(kind) {
  return new Map(COMING_FEATURES.flatMap(({ feature, [kind]: names = [] }) => names.map((name) => [name, feature])));
}

// name → the feature it comes with
export const COMING_PANELS = declared('panels');
export const COMING_INPUTS = declared('inputs');
