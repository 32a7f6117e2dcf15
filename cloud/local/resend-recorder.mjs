// Stands in for the Resend API on this machine: records each message the
// send function hands it and answers with a message id, as Resend does.
import { createHttpServer, readJson, send } from './http-io.mjs';

export async function startResendRecorder() {
  const messages = [];
  const server = createHttpServer(async (req, res) => {
    if (req.method !== 'POST' || req.url !== '/emails') return send(res, 404, { message: 'Not found' });
    messages.push({ authorization: req.headers.authorization, ...(await readJson(req)) });
    send(res, 200, { id: `recorded_${messages.length}` });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}`,
    messages,
    stop: () => new Promise((resolve) => server.close(resolve)),
  };
}
