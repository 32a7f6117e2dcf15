// The clickable links of an exported page. WebKit's print carries none, so
// they are written from the links found on the preview page.

const LINKABLE = /^(?:https?|mailto|tel):/i;

// A link reference: the address and its box relative to the page's top-left, CSS px.
export function isExportableLink({ url, w, h }) {
  return LINKABLE.test(url) && w > 0 && h > 0;
}

// One CSS pixel is one point; PDF counts y from the bottom of the page.
export function linkAnnotationRect({ x, y, w, h }, pageHpt) {
  return [x, pageHpt - (y + h), x + w, pageHpt - y];
}

export function _attachLinkAnnotations(pdfDoc, page, linkRefs, pageHpt, lib) {
  try {
    const { PDFArray, PDFName, PDFString } = lib;
    const { context } = pdfDoc;
    const annotsKey = PDFName.of('Annots');
    let annots = page.node.lookup(annotsKey);
    if (!(annots instanceof PDFArray)) {
      annots = context.obj([]);
      page.node.set(annotsKey, annots);
    }
    for (const ref of linkRefs) annots.push(context.register(_linkAnnotation(context, ref, pageHpt, PDFString)));
  } catch (err) {
    console.warn("Couldn't attach link annotations", err);
  }
}

function _linkAnnotation(context, ref, pageHpt, PDFString) {
  return context.obj({
    Type: 'Annot',
    Subtype: 'Link',
    Rect: linkAnnotationRect(ref, pageHpt),
    Border: [0, 0, 0],
    A: { Type: 'Action', S: 'URI', URI: PDFString.of(ref.url) },
  });
}
