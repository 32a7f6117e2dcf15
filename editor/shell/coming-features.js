// Panels and bound inputs the editor already names but whose feature is not
// built yet: each is declared here with the feature that brings it. Anything
// the shell names that is neither drawn nor declared here is a fault, and
// redrawing or binding it throws.

export const COMING_FEATURES = Object.freeze([
  {
    feature: 'brand profile',
    panels: ['brandContacts', 'templatesView'],
    inputs: [
      'brandName', 'brandAddress', 'brandPhone',
      'csbp_brandName', 'csbp_brandAddress', 'csbp_brandPhone',
      'brandSustain', 'brandConfidential', 'brandSafety',
      'tmplEmailGreeting', 'tmplEmailSignOff',
      'invHeader', 'invRecipName', 'invRecipEmail', 'invAccountsEmail', 'invAdditionalNotes',
    ],
  },
  {
    feature: 'per-sheet policy and invoicing texts',
    panels: ['overrideBadges'],
    inputs: [
      'cs_brandSustain', 'cs_brandConfidential', 'cs_brandSafety',
      'cs_invHeader', 'cs_invRecipName', 'cs_invRecipEmail', 'cs_invAccountsEmail', 'cs_invAdditionalNotes',
    ],
  },
  {
    feature: 'equipment and departments',
    panels: ['equipment'],
    inputs: [
      'postName', 'postAddress', 'postPhone', 'postContact', 'postEditor', 'postGrade',
      'insName', 'insContact', 'insPhone',
      'prodCourier', 'prodTaxis', 'prodWeather',
    ],
  },
  { feature: 'locations section', panels: ['locations', 'locationDayTabs'] },
  { feature: 'booking agents', panels: ['agents'] },
  { feature: 'catering', panels: ['catering'] },
  { feature: 'accommodation', panels: ['accommodation'] },
  { feature: 'flights', panels: ['flights'] },
  { feature: 'contacts library', panels: ['contactsView'] },
  { feature: 'locations library', panels: ['locationsView'] },
  { feature: 'settings', panels: ['settingsView'] },
]);

function declared(kind) {
  return new Map(COMING_FEATURES.flatMap(({ feature, [kind]: names = [] }) => names.map((name) => [name, feature])));
}

// name → the feature it comes with
export const COMING_PANELS = declared('panels');
export const COMING_INPUTS = declared('inputs');
