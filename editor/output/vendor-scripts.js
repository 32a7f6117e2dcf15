// The large libraries the editor needs only now and then are loaded on first
// use, from the app's own files: parsed at every start, they would hold up
// the first screen. Each script defines one global, which is what the load
// resolves to.
const VENDOR_SCRIPTS = {
  'pdf-lib': { src: 'vendor/pdf-lib.min.js', global: 'PDFLib' },
  supabase: { src: 'vendor/supabase.min.js', global: 'supabase' },
  'pdf.js': { src: 'vendor/pdf.min.js', global: 'pdfjsLib' },
};

const loads = new Map();

export function loadVendorScript(name) {
  const script = VENDOR_SCRIPTS[name];
  if (!script) return Promise.reject(new Error(`No vendor script named ${name}`));
  if (!loads.has(name)) loads.set(name, _load(script).catch((err) => {
    loads.delete(name);
    throw err;
  }));
  return loads.get(name);
}

function _load({ src, global }) {
  return new Promise((resolve, reject) => {
    const element = document.createElement('script');
    element.src = src;
    element.addEventListener('load', () => {
      if (globalThis[global]) resolve(globalThis[global]);
      else reject(new Error(`${src} did not define ${global}`));
    });
    element.addEventListener('error', () => reject(new Error(`Could not load ${src}`)));
    document.head.append(element);
  });
}
