// Sends a call sheet e-mail for a signed-in user through the Resend API.
// The message always leaves from the project's verified sender, with the
// producer's own address as Reply-To, so the function cannot be used to send
// as anyone else; each user may send a limited number per hour.

export interface SendSettings {
  supabaseUrl: string;
  supabaseAnonKey: string;
  resendApiKey: string;
  resendApiUrl: string;
  senderAddress: string;
  sendsPerHour: number;
}

interface Recipient {
  name?: string;
  email: string;
}

interface Attachment {
  fileName: string;
  mime: string;
  dataUrl: string;
}

interface EmailPayload {
  from: string;
  to: Recipient[];
  cc: Recipient[];
  bcc: Recipient[];
  subject: string;
  body: string;
  attachments: Attachment[];
}

// Resend's limits: 50 addresses per field, 40 MB per message once encoded.
const MAX_RECIPIENTS_PER_FIELD = 50;
const MAX_ENCODED_BYTES = 40 * 1024 * 1024;
const MAX_SUBJECT = 998;
const ADDRESS = /^[^\s@<>,;:"()\[\]\\]+@[^\s@<>,;:"()\[\]\\]+\.[^\s@<>,;:"()\[\]\\]+$/;
const DATA_URL = /^data:([\w.+-]+\/[\w.+-]+)?(;[\w-]+=[\w.-]+)*;base64,([A-Za-z0-9+/]*={0,2})$/;

const CORS_HEADERS = {
  "access-control-allow-origin": "*",
  "access-control-allow-headers": "authorization, apikey, content-type, x-client-info",
  "access-control-allow-methods": "POST, OPTIONS",
};

export function settingsFromEnv(env: (name: string) => string | undefined): SendSettings {
  return {
    supabaseUrl: env("SUPABASE_URL") ?? "",
    supabaseAnonKey: env("SUPABASE_ANON_KEY") ?? "",
    resendApiKey: env("RESEND_API_KEY") ?? "",
    resendApiUrl: env("RESEND_API_URL") ?? "https://api.resend.com",
    senderAddress: env("CALLSHEET_SENDER_ADDRESS") ?? "",
    sendsPerHour: Number(env("CALLSHEET_SENDS_PER_HOUR") ?? "30"),
  };
}

// A refused message is answered as data ({ok: false, error}) so the app can
// show why; only a missing session or a wrong method is an HTTP error.
class Refusal extends Error {
  constructor(message: string, readonly status = 200) {
    super(message);
  }
}

function reply(status: number, body: unknown): Response {
  return new Response(JSON.stringify(body), { status, headers: { ...CORS_HEADERS, "content-type": "application/json" } });
}

const oneLine = (text: string) => text.replace(/[\r\n]+/g, " ").trim();
const displayName = (name: string) => oneLine(name).replace(/["<>\\]/g, "");

function named(name: string | undefined, address: string): string {
  const shown = displayName(name ?? "");
  return shown ? `"${shown}" <${address}>` : address;
}

async function signedInUser(request: Request, settings: SendSettings): Promise<{ id: string; token: string }> {
  const token = /^Bearer (.+)$/i.exec(request.headers.get("authorization") ?? "")?.[1];
  if (!token) throw new Refusal("Sign in to send call sheets", 401);
  const answer = await fetch(`${settings.supabaseUrl}/auth/v1/user`, {
    headers: { authorization: `Bearer ${token}`, apikey: settings.supabaseAnonKey },
  });
  const user = answer.ok ? await answer.json() : null;
  if (!user?.id) throw new Refusal("Sign in to send call sheets", 401);
  return { id: user.id, token };
}

function recipients(value: unknown, field: string): Recipient[] {
  if (value === undefined || value === null) return [];
  if (!Array.isArray(value)) throw new Refusal(`${field} must be a list of recipients`);
  if (value.length > MAX_RECIPIENTS_PER_FIELD) {
    throw new Refusal(`${field} has more than ${MAX_RECIPIENTS_PER_FIELD} recipients`);
  }
  return value.map((entry) => {
    const email = typeof entry?.email === "string" ? entry.email.trim() : "";
    if (!ADDRESS.test(email)) throw new Refusal(`Not an e-mail address in ${field}: ${oneLine(String(entry?.email ?? ""))}`);
    return { name: typeof entry.name === "string" ? entry.name : "", email };
  });
}

function attachments(value: unknown): Attachment[] {
  if (value === undefined || value === null) return [];
  if (!Array.isArray(value)) throw new Refusal("attachments must be a list");
  return value.map((entry) => {
    const fileName = typeof entry?.fileName === "string" ? oneLine(entry.fileName) : "";
    const dataUrl = typeof entry?.dataUrl === "string" ? entry.dataUrl : "";
    if (!fileName || !DATA_URL.test(dataUrl)) throw new Refusal(`Attachment ${fileName || "without a name"} is malformed`);
    return { fileName, mime: typeof entry.mime === "string" ? entry.mime : "", dataUrl };
  });
}

function checkedPayload(body: unknown): EmailPayload {
  const payload = (body ?? {}) as Record<string, unknown>;
  const message: EmailPayload = {
    from: typeof payload.from === "string" ? payload.from : "",
    to: recipients(payload.to, "to"),
    cc: recipients(payload.cc, "cc"),
    bcc: recipients(payload.bcc, "bcc"),
    subject: typeof payload.subject === "string" ? oneLine(payload.subject).slice(0, MAX_SUBJECT) : "",
    body: typeof payload.body === "string" ? payload.body : "",
    attachments: attachments(payload.attachments),
  };
  if (!message.to.length && !message.cc.length && !message.bcc.length) throw new Refusal("No recipients");
  const encoded = message.body.length + message.attachments.reduce((sum, a) => sum + a.dataUrl.length, 0);
  if (encoded > MAX_ENCODED_BYTES) throw new Refusal("The message is larger than 40 MB");
  return message;
}

// "Name <address>" or a bare address.
function producer(from: string): { name: string; address: string | null } {
  const match = /^\s*(.*?)\s*<([^<>]+)>\s*$/.exec(from);
  const name = match ? match[1].replace(/^"|"$/g, "") : "";
  const address = (match ? match[2] : from).trim();
  return { name, address: ADDRESS.test(address) ? address : null };
}

async function countThisHour(user: { id: string; token: string }, settings: SendSettings): Promise<void> {
  const rest = `${settings.supabaseUrl}/rest/v1/email_sends`;
  const headers = { authorization: `Bearer ${user.token}`, apikey: settings.supabaseAnonKey, "content-type": "application/json" };
  const since = new Date(Date.now() - 3600_000).toISOString();
  const recent = await fetch(`${rest}?select=id&sent_at=gte.${encodeURIComponent(since)}`, { headers });
  if (!recent.ok) throw new Refusal("Couldn't check the send limit");
  if ((await recent.json()).length >= settings.sendsPerHour) {
    throw new Refusal(`Send limit reached (${settings.sendsPerHour} an hour) — try again later`);
  }
  const noted = await fetch(rest, { method: "POST", headers, body: JSON.stringify({ user_id: user.id }) });
  if (!noted.ok) throw new Refusal("Couldn't record the send");
}

function resendMessage(message: EmailPayload, settings: SendSettings) {
  const { name, address } = producer(message.from);
  return {
    from: named(name, settings.senderAddress),
    ...(address ? { reply_to: [address] } : {}),
    to: message.to.map((r) => named(r.name, r.email)),
    cc: message.cc.map((r) => named(r.name, r.email)),
    bcc: message.bcc.map((r) => named(r.name, r.email)),
    subject: message.subject,
    text: message.body,
    attachments: message.attachments.map((a) => {
      const [, type, , content] = DATA_URL.exec(a.dataUrl)!;
      return { filename: a.fileName, content, content_type: a.mime || type || "application/octet-stream" };
    }),
  };
}

async function deliver(message: EmailPayload, settings: SendSettings): Promise<string> {
  const answer = await fetch(`${settings.resendApiUrl}/emails`, {
    method: "POST",
    headers: { authorization: `Bearer ${settings.resendApiKey}`, "content-type": "application/json" },
    body: JSON.stringify(resendMessage(message, settings)),
  });
  const result = await answer.json().catch(() => ({}));
  if (!answer.ok || typeof result.id !== "string") {
    throw new Refusal(`The mail service refused the message: ${result.message ?? answer.statusText}`);
  }
  return result.id;
}

export async function handleSendRequest(request: Request, settings: SendSettings): Promise<Response> {
  if (request.method === "OPTIONS") return new Response("ok", { headers: CORS_HEADERS });
  try {
    if (request.method !== "POST") throw new Refusal("Use POST", 405);
    if (!settings.resendApiKey || !settings.senderAddress) throw new Refusal("Sending is not set up on the server");
    const user = await signedInUser(request, settings);
    const message = checkedPayload(await request.json().catch(() => null));
    await countThisHour(user, settings);
    return reply(200, { id: await deliver(message, settings) });
  } catch (error) {
    if (error instanceof Refusal) return reply(error.status, { ok: false, error: error.message });
    console.error("[send-callsheet-email]", error);
    return reply(500, { ok: false, error: "Send failed on the server" });
  }
}
