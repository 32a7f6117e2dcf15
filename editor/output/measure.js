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

// An image without its size yet will change the height of what holds it.
export const hasUnsizedImage = (el) => _images(el).some(isUnsized);

const isUnsized = (img) => !img.complete;

export const unsizedImages = (el) => _images(el).filter(isUnsized);

const _images = (el) => (el.tagName === 'IMG' ? [el] : [...el.querySelectorAll('img')]);

const _px = (value) => parseFloat(value) || 0;

// The content box of a page: where its blocks may go.
export function contentBox(page) {
  const style = getComputedStyle(page);
  const box = page.getBoundingClientRect();
  return { top: box.top + _px(style.borderTopWidth) + _px(style.paddingTop), height: box.height - frameHeight(page) };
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
