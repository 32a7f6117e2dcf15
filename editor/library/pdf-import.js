// The Library's import of people from an old call sheet PDF: the banner
// with its picker and drop, and the reading; the people found go to the
// import review.
import { state } from '../model/state.js';
import { candidatesFromPages, markLibraryDuplicates, sourceProjectFromFileName } from '../model/library/contact-import.js';
import { checkPdfSize, readPdfText } from './contact-import/pdf-text.js';
import { reviewImportedPeople } from './import-review.js';

const WORKER_SRC = 'vendor/pdf.worker.min.js';

let nodes = null;
let services = null;

// nodes: { banner, picker }; services: { loadScript(name), toast(text) }
export function mountPdfImport(viewNodes, viewServices) {
  nodes = viewNodes;
  services = viewServices;
  nodes.banner.addEventListener('click', (event) => {
    if (event.target !== nodes.picker) nodes.picker.click();
  });
  nodes.picker.addEventListener('change', importContactsFromPdf);
  nodes.banner.addEventListener('dragenter', (event) => {
    event.preventDefault();
    nodes.banner.classList.add('drag-over');
  });
  nodes.banner.addEventListener('dragover', (event) => event.preventDefault());
  nodes.banner.addEventListener('dragleave', leaveBanner);
  nodes.banner.addEventListener('drop', dropOnBanner);
}

// Leaving a child of the banner fires too; only leaving its box counts.
function leaveBanner(event) {
  const box = nodes.banner.getBoundingClientRect();
  const inside = event.clientX > box.left && event.clientX < box.right && event.clientY > box.top && event.clientY < box.bottom;
  if (!inside) nodes.banner.classList.remove('drag-over');
}

const isPdf = (file) => /\.pdf$/i.test(file.name) || file.type === 'application/pdf';

function dropOnBanner(event) {
  event.preventDefault();
  event.stopPropagation();
  nodes.banner.classList.remove('drag-over');
  importDropped([...(event.dataTransfer?.files ?? [])]);
}

function importDropped(files) {
  const file = files.find(isPdf);
  if (!file) return Promise.resolve(services.toast('Drop a call sheet PDF on the banner'));
  return importFile(file).catch((err) => {
    console.error(err);
    services.toast("Couldn't import that PDF — see console.");
  });
}

// Files dropped from the file manager reach the page through the host.
export const pdfImportDropReceiver = Object.freeze({
  accepts: ({ x, y }) => Boolean(nodes) && nodes.banner.contains(document.elementFromPoint(x, y)),
  take: (files) => importDropped(files),
  dragOver: (over, point) => nodes?.banner.classList.toggle('drag-over', over && pdfImportDropReceiver.accepts(point)),
});

export async function importContactsFromPdf(event) {
  const file = event.target.files?.[0];
  event.target.value = '';
  if (!file) return;
  await importFile(file);
}

async function importFile(file) {
  try {
    services.toast('Reading PDF…');
    checkPdfSize(file.size);
    const pdfjs = await loadReader();
    const bytes = new Uint8Array(await file.arrayBuffer());
    const pages = await readPdfText(pdfjs, bytes, (n, count) => services.toast(`Reading PDF… page ${n} of ${count}`));
    const candidates = candidatesFromPages(pages, sourceProjectFromFileName(file.name));
    if (!candidates.length) {
      services.toast("Couldn't find any contacts in that PDF");
      return;
    }
    reviewImportedPeople('Import from PDF', markLibraryDuplicates(candidates, state.data.contactsDB));
  } catch (err) {
    console.error(err);
    services.toast(`Couldn't read that PDF: ${err.message}`);
  }
}

async function loadReader() {
  try {
    const pdfjs = await services.loadScript('pdf.js');
    pdfjs.GlobalWorkerOptions.workerPort = await startPdfWorker();
    return pdfjs;
  } catch {
    throw new Error("Couldn't load PDF reader");
  }
}

let pdfWorker = null;

// The worker is made here, not by PDF.js: the app's scheme has no origin
// PDF.js recognises, so it would wrap the worker in a blob: script. It is
// kept for later imports once it has reported ready.
function startPdfWorker() {
  pdfWorker ??= new Promise((resolve, reject) => {
    const worker = new Worker(WORKER_SRC);
    const settle = (event) => {
      if (event.type === 'message' && event.data?.action !== 'ready') return;
      worker.removeEventListener('message', settle);
      worker.removeEventListener('error', settle);
      if (event.type === 'message') return resolve(worker);
      worker.terminate();
      pdfWorker = null;
      return reject(new Error('The PDF worker did not start'));
    };
    worker.addEventListener('message', settle);
    worker.addEventListener('error', settle);
  });
  return pdfWorker;
}
