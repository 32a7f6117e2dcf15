// Files dropped from the file manager. The host takes the drop (the web view
// would hand the page no files), grants the page their paths and names them
// with the drop point; each file is read through the host and handed, as a
// File, to the first receiver that takes files at that point.

const receivers = [];

// receiver: { accepts({x, y}) → bool, take(files, {x, y}) → Promise, dragOver(over, {x, y}) }
export function addDropReceiver(receiver) {
  receivers.push(receiver);
}

export function mountDroppedFiles({ listen, invoke, toast }) {
  listen('file-drag', ({ payload }) => {
    const point = { x: Number(payload?.x), y: Number(payload?.y) };
    const over = payload?.over === true && Number.isFinite(point.x) && Number.isFinite(point.y);
    for (const receiver of receivers) receiver.dragOver?.(over, point);
  });
  listen('files-dropped', ({ payload }) => takeDrop(payload, { invoke, toast }));
}

async function takeDrop(payload, { invoke, toast }) {
  const point = { x: Number(payload?.x), y: Number(payload?.y) };
  const receiver = receivers.find((candidate) => candidate.accepts(point));
  if (!receiver) {
    toast('Drop files on the Attachments view, an image on a location’s map, or a call sheet PDF or contacts file on the Library.');
    return;
  }
  const files = [];
  for (const { path } of Array.isArray(payload?.files) ? payload.files : []) {
    try {
      files.push(await readDroppedFile(invoke, String(path)));
    } catch (err) {
      toast(String(err));
    }
  }
  if (files.length) await receiver.take(files, point);
}

async function readDroppedFile(invoke, path) {
  const { name, mimeType, base64 } = await invoke('read_dropped_file', { path });
  return new File([Uint8Array.fromBase64(base64)], name, { type: mimeType });
}
