// E-mail addresses and phone numbers printed on a page, as links for the PDF:
// crew read the sheet on their phones and tap them.

const EMAIL = /[\p{L}\p{N}.!#$%&'*+/=?^_`{|}~-]+@[\p{L}\p{N}-]+(?:\.[\p{L}\p{N}-]+)+/gu;
// A run of digits with the separators phone numbers are written with,
// starting like a phone number does: +, ( or 0.
const PHONE = /(?:\+|\(|\b0)[\d\s().-]*\d/g;
const PHONE_DIGITS = { min: 8, max: 15 };

// The address each e-mail or phone number in `text` links to, with where it stands.
export function contactLinksIn(text) {
  const emails = [...text.matchAll(EMAIL)].map((m) => ({ start: m.index, end: m.index + m[0].length, url: `mailto:${m[0]}` }));
  const inEmail = (index) => emails.some(({ start, end }) => index >= start && index < end);
  const phones = [...text.matchAll(PHONE)]
    .map((m) => ({ start: m.index, end: m.index + m[0].length, digits: m[0].replace(/\D/g, ''), plus: m[0].startsWith('+') }))
    .filter(({ start, digits }) => !inEmail(start) && digits.length >= PHONE_DIGITS.min && digits.length <= PHONE_DIGITS.max)
    .map(({ start, end, digits, plus }) => ({ start, end, url: `tel:${plus ? '+' : ''}${digits}` }));
  return [...emails, ...phones].sort((a, b) => a.start - b.start);
}

// { url, box } for every line box of every e-mail address and phone number
// in the page's text outside its links.
export function contactLinkRefs(page) {
  const walker = page.ownerDocument.createTreeWalker(page, NodeFilter.SHOW_TEXT);
  const range = page.ownerDocument.createRange();
  const refs = [];
  for (let text = walker.nextNode(); text; text = walker.nextNode()) {
    if (text.parentElement.closest('a[href]')) continue;
    for (const { start, end, url } of contactLinksIn(text.data)) {
      range.setStart(text, start);
      range.setEnd(text, end);
      for (const box of range.getClientRects()) if (box.width > 0 && box.height > 0) refs.push({ url, box });
    }
  }
  return refs;
}
