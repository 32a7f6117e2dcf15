// The large scripts the editor needs only now and then are loaded on first
// use, from the app's own files: parsed at every start, they would hold up
// the first screen. Each script defines one global, which is what the load
// resolves to. main.js hands `loadScript` to whoever needs one of them.
const SCRIPTS = {
  'pdf-lib': { src: 'vendor/pdf-lib.min.js', global: 'PDFLib' },
  supabase: { src: 'vendor/supabase.min.js', global: 'supabase' },
  'pdf.js': { src: 'vendor/pdf.min.js', global: 'pdfjsLib' },
  'light-times': { src: 'light/light-times.js', global: 'tessarynLightTimes' },
  'contact-files': { src: 'vendor/contact-file-parsers.js', global: 'tessarynContactFileParsers' },
};

const loads = new Map();

export function loadScript(name) {
  const script = SCRIPTS[name];
  if (!script) return Promise.reject(new Error(`No script named ${name}`));
  if (!loads.has(name)) {
    loads.set(
      name,
      _load(script).catch((err) => {
        loads.delete(name);
        throw err;
      }),
    );
  }
  return loads.get(name);
}

// A failed load leaves no element behind, so a later try starts clean.
function _load({ src, global }) {
  return new Promise((resolve, reject) => {
    const element = document.createElement('script');
    element.src = src;
    element.addEventListener('load', () => {
      if (globalThis[global]) resolve(globalThis[global]);
      else reject(new Error(`${src} did not define ${global}`));
    });
    element.addEventListener('error', () => {
      element.remove();
      reject(new Error(`Could not load ${src}`));
    });
    document.head.append(element);
  });
}
