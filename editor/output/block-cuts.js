// Where a block taller than a page may be cut, and its pieces: between its
// children, between the rows of a table inside it, or between the lines of
// its text. Cuts are positions in the block's DOM, so a piece is the range
// between two of them, cloned with the elements it is partly inside.
import { bodyRows, frameHeight, measureH } from './measure.js';

// { frame, slices, cuts }: `cuts[k]` is the position where slice k + 1
// starts; every piece is `frame` plus its slices high.
export function blockCuts(el, pageHeight) {
  const top = el.getBoundingClientRect().top;
  const found = [];
  _cutsIn(el, pageHeight, found);
  const cuts = found.filter((cut, k) => k === 0 || cut.y > found[k - 1].y + 0.5);
  const style = getComputedStyle(el);
  const contentTop = parseFloat(style.borderTopWidth) + parseFloat(style.paddingTop);
  const contentEnd = measureH(el) - (frameHeight(el) - contentTop);
  const ys = [contentTop, ...cuts.map((cut) => Math.max(cut.y - top, contentTop)), contentEnd];
  const slices = ys.slice(1).map((y, k) => Math.max(0, y - ys[k]));
  const nested = Math.max(0, ...cuts.map((cut) => _nestedFrame(el, cut.node)));
  return { frame: frameHeight(el) + nested, head: 0, slices, cuts: cuts.map(({ node, offset }) => ({ node, offset })) };
}

// The piece of `el` between cut `first` (its start when 0) and cut `end`
// (its end when past the last cut).
export function blockPiece(el, cuts, [first, end]) {
  const range = el.ownerDocument.createRange();
  range.selectNodeContents(el);
  if (first > 0) range.setStart(cuts[first - 1].node, cuts[first - 1].offset);
  if (end - 1 < cuts.length) range.setEnd(cuts[end - 1].node, cuts[end - 1].offset);
  const piece = el.cloneNode(false);
  piece.append(range.cloneContents());
  return piece;
}

function _cutsIn(el, pageHeight, found) {
  if (el.tagName === 'TABLE') return _rowCuts(el, found);
  const blocks = [...el.children].filter((child) => !getComputedStyle(child).display.startsWith('inline'));
  if (blocks.length === 0) return _lineCuts(el, found);
  blocks.forEach((child, k) => {
    if (k > 0) found.push({ node: el, offset: _indexOf(child), y: child.getBoundingClientRect().top - parseFloat(getComputedStyle(child).marginTop) });
    if (measureH(child) > pageHeight) _cutsIn(child, pageHeight, found);
  });
}

function _rowCuts(table, found) {
  bodyRows(table).slice(1).forEach((row) => found.push({ node: row.parentNode, offset: _indexOf(row), y: row.getBoundingClientRect().top }));
}

// A new line starts where a character sits lower than the one before it.
function _lineCuts(el, found) {
  const walker = el.ownerDocument.createTreeWalker(el, NodeFilter.SHOW_TEXT);
  const range = el.ownerDocument.createRange();
  let lineTop = -Infinity;
  for (let text = walker.nextNode(); text; text = walker.nextNode()) {
    for (let i = 0; i < text.length; i++) {
      range.setStart(text, i);
      range.setEnd(text, i + 1);
      const box = range.getClientRects()[0];
      if (!box || box.height === 0) continue;
      if (box.top > lineTop + box.height / 2) {
        if (lineTop > -Infinity) found.push({ node: text, offset: i, y: box.top });
        lineTop = box.top;
      }
    }
  }
}

// A piece that begins or ends inside an element repeats that element's
// margins, borders and padding.
function _nestedFrame(el, node) {
  let extra = 0;
  for (let inner = node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement; inner && inner !== el; inner = inner.parentElement) {
    const style = getComputedStyle(inner);
    extra += frameHeight(inner) + Math.max(0, parseFloat(style.marginTop) || 0) + Math.max(0, parseFloat(style.marginBottom) || 0);
  }
  return extra;
}

const _indexOf = (node) => [...node.parentNode.childNodes].indexOf(node);
