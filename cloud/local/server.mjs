// The local backend: one HTTP server speaking the parts of the platform's
// interface the app uses, over a throwaway PostgreSQL cluster. The e-mails
// the platform would send land in an outbox readable at /_local/outbox.
import { randomBytes } from 'node:crypto';
import pg from 'pg';
import { startCluster } from './cluster.mjs';
import { HttpError, createHttpServer, send } from './http-io.mjs';
import { makeTokens } from './tokens.mjs';
import { makeAuthRoutes } from './auth-routes.mjs';
import { loadPublicTables, makeRestRoutes } from './rest-routes.mjs';
import { makeStorageRoutes } from './storage-routes.mjs';

// A publishable key has the platform's shape: a prefix and 31 characters.
const newPublishableKey = () => `sb_publishable_${randomBytes(24).toString('base64url').slice(0, 31)}`;

function listen(server, port) {
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server.address().port));
  });
}

// `functions`: the local functions (function-routes.mjs), when the function
// endpoint is wanted.
// `onMail`: called with each e-mail as it lands in the outbox.
export async function startLocalBackend({ port = 0, confirmEmail = false, functions = null, onMail = () => {} } = {}) {
  const cluster = await startCluster();
  const pool = new pg.Pool({ ...cluster.connection, max: 8 });
  const anonKey = newPublishableKey();
  const tokens = makeTokens({ jwtSecret: randomBytes(32).toString('hex'), anonKey });
  const outbox = [];
  const mailbox = { push: (mail) => onMail(outbox[outbox.push(mail) - 1]) };
  const routes = {
    '/auth/v1': makeAuthRoutes({ pool, tokens, outbox: mailbox, confirmEmail }),
    '/rest/v1': makeRestRoutes({ pool, tokens, tables: await loadPublicTables(pool) }),
    '/storage/v1': makeStorageRoutes({ pool, tokens }),
  };
  const server = createHttpServer(async (req, res) => {
    const requestUrl = new URL(req.url, 'http://local');
    try {
      if (req.method === 'OPTIONS') return send(res, 204);
      if (req.method === 'GET' && requestUrl.pathname === '/_local/outbox') return send(res, 200, outbox);
      const prefix = Object.keys(routes).find((p) => requestUrl.pathname.startsWith(`${p}/`));
      if (!prefix) throw new HttpError(404, { message: 'Not found' });
      await routes[prefix](req, res, requestUrl.pathname.slice(prefix.length), requestUrl);
    } catch (error) {
      if (!(error instanceof HttpError)) console.error('[local backend]', req.method, requestUrl.pathname, error);
      if (!res.headersSent) send(res, error.status ?? 500, error.body ?? { message: 'Internal error' });
    }
  });
  const boundPort = await listen(server, port);
  const url = `http://127.0.0.1:${boundPort}`;
  if (functions) routes['/functions/v1'] = await functions.start({ backendUrl: url, anonKey });

  async function close() {
    if (!server.listening) return;
    const closed = new Promise((resolve) => server.close(resolve));
    server.closeAllConnections();
    await closed;
  }

  return {
    url, anonKey, outbox, connection: cluster.connection,
    // A backend that is down refuses connections; it comes back at the same
    // address with its data.
    goDown: close,
    async comeBack() {
      if (!server.listening) await listen(server, boundPort);
    },
    async stop() {
      await close();
      await functions?.stop();
      await pool.end();
      cluster.stop();
    },
  };
}
