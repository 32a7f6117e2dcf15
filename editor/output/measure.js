// Layout readings shared by the paginator and the pages it builds.

export function measureH(el) {
  return el.getBoundingClientRect().height || el.offsetHeight || 0;
}

// Blocks inside `display: none` measure 0 and would all land on page 1.
// Answered from style alone: the layout waits until everything that changed
// can be laid out at once.
export function isLaidOut(el) {
  return Boolean(el) && el.checkVisibility();
}

export const bodyRows = (table) => [...(table.tBodies[0]?.rows ?? [])];

// An image without its size yet will change the height of what holds it,
// unless it was given its box.
export const hasUnsizedImage = (el) => _images(el).some(isUnsized);

const isUnsized = (img) => !img.complete && !(img.style.width && img.style.height);

export const unsizedImages = (el) => _images(el).filter(isUnsized);

const _images = (el) => (el.tagName === 'IMG' ? [el] : [...el.querySelectorAll('img')]);

const _px = (value) => parseFloat(value) || 0;

// How much larger than its layout `el` and what it holds are drawn: the
// preview's zoom is a transform, so rects read inside it come out scaled.
// Lifting the transform to read them would make the next frame paint every
// page again.
export function drawnScale(el) {
  const { transform } = getComputedStyle(el);
  return transform === 'none' ? 1 : new DOMMatrixReadOnly(transform).a;
}

// A length read from drawn rects, back at 1:1. Layout lengths are whole
// 1/64 px, so rounding to them drops the scale's rounding error: the pages
// come out the same at every zoom.
export function unscaled(length, scale) {
  return Math.round((length / scale) * 64) / 64;
}

// The content box of a page (where its blocks may go) at 1:1: its top below
// the page's own top, and its height.
export function contentBox(page, scale) {
  const style = getComputedStyle(page);
  const height = unscaled(page.getBoundingClientRect().height, scale) - frameHeight(page);
  return { top: _px(style.borderTopWidth) + _px(style.paddingTop), height };
}

// Adjacent vertical margins collapse into the largest positive one plus the
// most negative one.
export function collapseMargins(...margins) {
  return Math.max(0, ...margins) + Math.min(0, ...margins);
}

// A block's margin as the page lays it out: the margin of a first (or last)
// child with nothing in between collapses through its parent.
export function outerMargin(el, side) {
  const margins = [];
  for (let node = el; node; node = side === 'Top' ? node.firstElementChild : node.lastElementChild) {
    const style = getComputedStyle(node);
    margins.push(_px(style[`margin${side}`]));
    if (!_passesMarginThrough(node, style, side)) break;
  }
  return collapseMargins(...margins);
}

function _passesMarginThrough(node, style, side) {
  if (style.display !== 'block' || style.overflow !== 'visible' || style.position !== 'static' || style.float !== 'none') return false;
  if (_px(style[`border${side}Width`]) || _px(style[`padding${side}`])) return false;
  const edge = side === 'Top' ? node.firstChild : node.lastChild;
  return edge?.nodeType === Node.ELEMENT_NODE;
}

// Vertical border and padding of an element, top and bottom together.
export function frameHeight(el) {
  const style = getComputedStyle(el);
  return _px(style.borderTopWidth) + _px(style.paddingTop) + _px(style.paddingBottom) + _px(style.borderBottomWidth);
}
