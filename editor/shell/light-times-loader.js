// Loads the light-times script (solar and time zone libraries, gazetteer) the
// first time it is needed: it is large and most sessions never use it.
const SCRIPT_URL = 'light/light-times.js';

let loading = null;

export function loadLightTimes() {
  loading ??= new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = SCRIPT_URL;
    script.addEventListener('load', () => {
      if (globalThis.tessarynLightTimes) resolve(globalThis.tessarynLightTimes);
      else reject(new Error(`${SCRIPT_URL} did not start`));
    });
    script.addEventListener('error', () => {
      loading = null;
      script.remove();
      reject(new Error(`${SCRIPT_URL} could not be loaded`));
    });
    document.head.append(script);
  });
  return loading;
}
