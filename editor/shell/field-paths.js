// The static inputs of the editor and the record paths they edit.
import { state } from '../model/state.js';
import { isRecord } from '../model/record.js';
import { effBrand, effInv, invoicingAdditionalNotes } from '../model/brand.js';

const UNTITLED = 'Untitled';

function fields(paths) {
  return Object.entries(paths).map(([id, path]) => ({ id, path }));
}

// This job's copies of the brand texts show the effective value: the
// override where there is one, else the brand's.
function overrideCopy(id, path, effective) {
  const key = path.split('.').pop();
  return { id, path, read: () => effective(key), overrideCopy: true };
}

export const BOUND_FIELDS = Object.freeze([
  ...fields({
    jobNumber: 'job.number',
    jobTitle: 'job.title',
    jobProduct: 'job.product',
    jobDuration: 'job.duration',
    clientName: 'client.name',
    agencyName: 'agency.name',
    agencyAddress: 'agency.address',
  }),
  { id: 'brandName', path: 'brand.companyName', mirror: 'csbp_brandName' },
  { id: 'brandAddress', path: 'brand.address', mirror: 'csbp_brandAddress' },
  { id: 'brandPhone', path: 'brand.phone', mirror: 'csbp_brandPhone' },
  { id: 'csbp_brandName', path: 'brand.companyName', mirror: 'brandName' },
  { id: 'csbp_brandAddress', path: 'brand.address', mirror: 'brandAddress' },
  { id: 'csbp_brandPhone', path: 'brand.phone', mirror: 'brandPhone' },
  ...fields({
    brandSustain: 'brand.sustainability',
    brandConfidential: 'brand.confidentiality',
    brandSafety: 'brand.safety',
    tmplEmailGreeting: 'brand.emailGreeting',
    tmplEmailSignOff: 'brand.emailSignOff',
    invHeader: 'brand.invoicing.headerNote',
    invRecipName: 'brand.invoicing.recipientName',
    invRecipEmail: 'brand.invoicing.recipientEmail',
    invAccountsEmail: 'brand.invoicing.accountsEmail',
  }),
  {
    id: 'invAdditionalNotes',
    path: 'brand.invoicing.additionalNotes',
    read: () => invoicingAdditionalNotes(state.data.brand?.invoicing),
  },
  overrideCopy('cs_brandSustain', 'overrides.sustainability', effBrand),
  overrideCopy('cs_brandConfidential', 'overrides.confidentiality', effBrand),
  overrideCopy('cs_brandSafety', 'overrides.safety', effBrand),
  overrideCopy('cs_invHeader', 'overrides.invoicing.headerNote', effInv),
  overrideCopy('cs_invRecipName', 'overrides.invoicing.recipientName', effInv),
  overrideCopy('cs_invRecipEmail', 'overrides.invoicing.recipientEmail', effInv),
  overrideCopy('cs_invAccountsEmail', 'overrides.invoicing.accountsEmail', effInv),
  overrideCopy('cs_invAdditionalNotes', 'overrides.invoicing.additionalNotes', effInv),
  ...fields({
    postName: 'post.name',
    postAddress: 'post.address',
    postPhone: 'post.phone',
    postContact: 'post.contact',
    postEditor: 'post.editor',
    postGrade: 'post.grade',
    insName: 'insurance.name',
    insContact: 'insurance.contact',
    insPhone: 'insurance.phone',
    prodCourier: 'productionContacts.courier',
    prodTaxis: 'productionContacts.taxis',
    prodWeather: 'productionContacts.weather',
  }),
]);

const BRAND_TEXT_PATHS = /^brand\.(sustainability|confidentiality|safety|invoicing\.)/;

// Editing the brand's standing texts changes what this job's copies show.
export function refreshesOverrideCopies(path) {
  return BRAND_TEXT_PATHS.test(path);
}

function getByPath(record, path) {
  return path.split('.').reduce((node, key) => (isRecord(node) ? node[key] : undefined), record);
}

// Missing or empty records on the way are created, so a document that lacks
// a nested record still accepts the edit.
export function setByPath(record, path, value) {
  const keys = path.split('.');
  const last = keys.pop();
  let node = record;
  for (const key of keys) {
    if (!isRecord(node[key])) node[key] = {};
    node = node[key];
  }
  node[last] = value;
}

export function sheetNameFromJob(job) {
  return String(job?.product ?? '').trim() || String(job?.title ?? '').trim() || UNTITLED;
}

export function readField(field) {
  return field.read ? field.read() : getByPath(state.data, field.path);
}
