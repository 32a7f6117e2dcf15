// The local servers, reading request bodies and writing replies, with the
// cross-origin headers the platform sends so the app's page may call it.
import { createServer } from 'node:http';

export class HttpError extends Error {
  constructor(status, body) {
    super(body.message || body.msg || body.error || 'request failed');
    this.status = status;
    this.body = body;
  }
}

// An idle connection stays open until its client closes it. Were the server
// to close it after a pause, a client reusing it just then would have its
// request cut off ("fetch failed"): the two clocks are never in step.
export function createHttpServer(handler) {
  const server = createServer(handler);
  server.keepAliveTimeout = 0;
  return server;
}

const BODY_LIMIT = 60 * 1024 * 1024;

export function readBody(req) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    // Past the limit the rest is read and dropped, so the client gets the
    // answer rather than a cut connection it would take for a network fault.
    req.on('data', (chunk) => {
      const wasWithin = size <= BODY_LIMIT;
      size += chunk.length;
      if (size <= BODY_LIMIT) chunks.push(chunk);
      else if (wasWithin) {
        chunks.length = 0;
        reject(new HttpError(413, { message: 'Payload too large' }));
      }
    });
    req.on('end', () => resolve(Buffer.concat(chunks)));
    req.on('error', reject);
  });
}

export async function readJson(req) {
  const text = (await readBody(req)).toString('utf8');
  if (!text) return {};
  try {
    return JSON.parse(text);
  } catch {
    throw new HttpError(400, { message: 'Request body is not JSON' });
  }
}

export const CORS_HEADERS = {
  'access-control-allow-origin': '*',
  'access-control-allow-methods': 'GET, POST, PUT, PATCH, DELETE, OPTIONS',
  'access-control-allow-headers':
    'authorization, apikey, content-type, x-client-info, x-supabase-api-version, prefer, accept, accept-profile, content-profile, x-upsert, cache-control, range',
  'access-control-expose-headers': 'content-range, x-supabase-api-version',
};

export function send(res, status, body, headers = {}) {
  const isBytes = Buffer.isBuffer(body);
  const payload = body === undefined ? '' : isBytes ? body : JSON.stringify(body);
  res.writeHead(status, {
    ...CORS_HEADERS,
    ...(body !== undefined && !isBytes ? { 'content-type': 'application/json' } : {}),
    ...headers,
  });
  res.end(payload);
}
