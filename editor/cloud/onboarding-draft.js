// The onboarding wizard's draft and what finishing it writes into the brand;
// DOM-free, so the rules are tested under node.

const text = (value) => (typeof value === 'string' ? value : '');
const trimmed = (value) => text(value).trim();

// The draft a new start of the wizard is seeded with.
export function seedOnboardingDraft({ brand, profile, user }) {
  return {
    companyName: text(brand?.companyName),
    userName: text(profile?.display_name),
    role: '',
    email: text(user?.email),
    phone: text(brand?.phone),
    address: text(brand?.address),
    website: '',
    brandColour: '',
    defaultSenderName: '',
    defaultSenderEmail: '',
    logoDataUrl: brand?.logo || null,
    logoFile: null,
  };
}

// The producer goes first among the brand contacts, once per e-mail address;
// without an address there is nothing to recognise them by.
function brandContactsWithProducer(contacts, draft) {
  const list = Array.isArray(contacts) ? contacts : [];
  const email = trimmed(draft.email);
  if (!trimmed(draft.userName) && !email && !trimmed(draft.phone)) return list;
  const known = email && list.some((contact) => trimmed(contact?.email).toLowerCase() === email.toLowerCase());
  if (known) return list;
  const producer = { role: trimmed(draft.role) || 'Producer', name: text(draft.userName), phone: text(draft.phone), email };
  return [producer, ...list];
}

// The brand once the wizard is finished (or skipped: a skip writes the draft too).
export function brandFromOnboarding(brand, draft) {
  const keptOr = (field) => text(draft[field]) || text(brand[field]);
  return {
    ...brand,
    companyName: keptOr('companyName'),
    phone: keptOr('phone'),
    address: keptOr('address'),
    website: text(draft.website),
    brandColour: text(draft.brandColour),
    defaultSenderName: text(draft.defaultSenderName),
    defaultSenderEmail: text(draft.defaultSenderEmail),
    logo: draft.logoDataUrl || brand.logo || null,
    contacts: brandContactsWithProducer(brand.contacts, draft),
  };
}

// The account profile's fields the wizard asked for; empty values as null.
export function profileFromOnboarding(draft) {
  const orNull = (value) => trimmed(value) || null;
  return { display_name: orNull(draft.userName), role: orNull(draft.role), phone: orNull(draft.phone) };
}

// When the wizard is offered besides after a sign-up.
export function brandNeedsOnboarding(brand, { atStartUp }) {
  const empty = !trimmed(brand?.companyName) && !brand?.logo;
  return atStartUp ? empty && !(brand?.contacts?.length > 0) : empty;
}
