// Just enough HTML reading to check the sheet's block structure and texts.
import { state } from '../../../editor/model/state.js';
import { blank } from '../../../editor/model/record.js';
import { sectionMarkup, sectionParts } from '../../../editor/output/compose/section-parts.js';

const VOID_TAGS = new Set(['br', 'hr', 'img', 'col', 'input', 'meta', 'link']);
const TAG = /<(\/?)([a-z][a-z0-9]*)([^>]*)>/gi;

// What a composer returned, markup text or section parts, as markup text.
export const markup = (composed) => sectionMarkup(sectionParts(composed));

// Top-level elements as "tag.class" (or "tag" without a class).
export function topLevelBlocks(html) {
  const blocks = [];
  let depth = 0;
  for (const [, closing, name, attrs] of html.matchAll(TAG)) {
    const tag = name.toLowerCase();
    if (closing) {
      depth--;
      continue;
    }
    if (depth === 0) {
      const cls = attrs.match(/class="([^"]*)"/)?.[1];
      blocks.push(cls ? `${tag}.${cls}` : tag);
    }
    if (!VOID_TAGS.has(tag)) depth++;
  }
  return blocks;
}

export function textOf(html) {
  return html
    .replace(/<br>/g, '\n')
    .replace(/<[^>]*>/g, '')
    .replace(/&nbsp;/g, '\u00a0')
    .replace(/&lt;/g, '<')
    .replace(/&gt;/g, '>')
    .replace(/&quot;/g, '"')
    .replace(/&amp;/g, '&');
}

// Rows of the first table matching `cls`, each as a list of cell texts.
export function tableRows(html, cls) {
  const table = html.match(new RegExp(`<table class="${cls}"[^>]*>([\\s\\S]*?)</table>`))?.[1] ?? '';
  return [...table.matchAll(/<tr>([\s\S]*?)<\/tr>/g)].map(([, row]) =>
    [...row.matchAll(/<t[hd][^>]*>([\s\S]*?)<\/t[hd]>/g)].map(([, cell]) => textOf(cell)),
  );
}

// A new sheet, made the window's record as well, with `changes` laid over it.
export function sheet(changes = {}) {
  const data = { ...blank(), ...changes };
  state.data = data;
  return data;
}
