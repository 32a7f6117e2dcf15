// Brings laid-out nodes up to date with a fresh model of them, changing only
// what differs: a node that stays keeps its layout, so an edit costs the
// layout of the text it changed, not of the block around it. A model is used
// up: its nodes may move into the target.

// Makes the children of `parent` from index `from` up to `to` equal to
// `models`; returns the children it patched in place, not those it added or
// replaced.
export function patchChildren(parent, models, from = 0, to = parent.childNodes.length) {
  const old = [...parent.childNodes].slice(from, to);
  const after = parent.childNodes[to] ?? null;
  const start = _commonStart(old, models);
  const end = _commonEnd(old, models, start);
  const stale = old.slice(start, old.length - end);
  const fresh = models.slice(start, models.length - end);
  const anchor = old[old.length - end] ?? after;
  const changed = [];
  fresh.forEach((model, i) => {
    const target = stale[i];
    if (!target) parent.insertBefore(model, anchor);
    else if (!_isSameKind(target, model)) target.replaceWith(model);
    else {
      patchNode(target, model);
      changed.push(target);
    }
  });
  for (const extra of stale.slice(fresh.length)) extra.remove();
  return changed;
}

// `target` and `model` are of the same kind (see _isSameKind).
export function patchNode(target, model) {
  if (target.nodeType !== Node.ELEMENT_NODE) {
    if (target.data !== model.data) target.data = model.data;
    return;
  }
  _patchAttributes(target, model);
  patchChildren(target, [...model.childNodes]);
}

function _commonStart(old, models) {
  let start = 0;
  while (start < old.length && start < models.length && old[start].isEqualNode(models[start])) start++;
  return start;
}

function _commonEnd(old, models, start) {
  let end = 0;
  while (end < old.length - start && end < models.length - start && old.at(-1 - end).isEqualNode(models.at(-1 - end))) end++;
  return end;
}

// An image given another source would go on showing, and measuring as, the
// old one until the new one has loaded: it is replaced instead.
const _isSameKind = (target, model) =>
  target.nodeType === model.nodeType &&
  target.nodeName === model.nodeName &&
  (target.nodeName !== 'IMG' || target.getAttribute('src') === model.getAttribute('src'));

function _patchAttributes(target, model) {
  for (const { name } of [...target.attributes]) {
    if (!model.hasAttribute(name)) target.removeAttribute(name);
  }
  for (const { name, value } of model.attributes) {
    if (target.getAttribute(name) !== value) target.setAttribute(name, value);
  }
}
