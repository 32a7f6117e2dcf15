const HTML_ENTITIES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' };

// Every value that reaches the sheet's markup passes through here.
export function esc(s) {
  if (s === null || s === undefined) return '';
  return String(s).replace(/[&<>"]/g, (ch) => HTML_ENTITIES[ch]);
}
