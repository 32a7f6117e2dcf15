// Sending an e-mail: through the cloud backend's send function when the
// producer is signed in, else through the desktop host, which opens the
// message in the producer's own mail program.

// { hasHost, invoke } of the host bridge, handed over at start-up.
let host = null;
// The cloud's send path, plugged in by the cloud layer:
// { available(): boolean, invoke(payload): Promise<{ data, error }> }
let backend = null;
let senderOf = () => '';

function payloadOf({ from, to, cc, bcc, subject, body, attachments }) {
  return {
    from: from || senderOf(),
    to: to ?? [],
    cc: cc ?? [],
    bcc: bcc ?? [],
    subject: subject ?? '',
    body: body ?? '',
    attachments: attachments ?? [],
  };
}

// A refusal answered with an error status (no session, a server fault)
// carries the function's own reason in its body.
async function reasonOf(error) {
  const answer = await error.context?.json?.().catch(() => null);
  return answer?.error || error.message || String(error);
}

async function sendThroughBackend(payload) {
  const { data, error } = await backend.invoke(payload);
  if (error) {
    console.error('[email] edge function error', error);
    return { ok: false, message: await reasonOf(error) };
  }
  if (data?.ok === false) return { ok: false, message: data.error || 'Unknown send error' };
  return { ok: true, id: data?.id, provider: 'resend' };
}

async function sendThroughHost(payload) {
  try {
    return await host.invoke('send_email', { payload });
  } catch (err) {
    return { ok: false, message: String(err?.message ?? err) };
  }
}

async function send(message) {
  const payload = payloadOf(message);
  if (backend?.available()) {
    try {
      return await sendThroughBackend(payload);
    } catch (err) {
      console.warn('[email] backend send failed, trying the desktop host', err);
    }
  }
  if (host?.hasHost()) return sendThroughHost(payload);
  return { ok: true, scaffolded: true };
}

export const EmailService = Object.freeze({
  send,
  _defaultFrom: () => senderOf(),
  mount({ hostBridge, defaultFrom }) {
    host = hostBridge;
    senderOf = defaultFrom;
  },
  useBackend(sendPath) {
    backend = sendPath;
  },
});
