// The functions endpoint: each function's real source runs under Deno, as on
// the platform, and requests are passed to it. Mail goes to a local recorder.
import { spawn } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { HttpError, readBody } from './http-io.mjs';
import { startResendRecorder } from './resend-recorder.mjs';

const FUNCTIONS = join(dirname(fileURLToPath(import.meta.url)), '..', 'functions');
const FUNCTION_NAMES = ['send-callsheet-email'];
export const LOCAL_SENDER = 'callsheets@tessaryn.local';
const STARTUP_TIMEOUT_MS = 60_000;

const denoBinary = () => join(dirname(createRequire(import.meta.url).resolve('@deno/linux-x64-glibc/package.json')), 'deno');

function startDeno(name, env) {
  const child = spawn(denoBinary(), [
    'run', '--no-prompt', '--allow-net=127.0.0.1', `--allow-env=${Object.keys(env).join(',')}`,
    join(FUNCTIONS, name, 'index.ts'),
  ], { env: { ...env, PATH: process.env.PATH, HOME: process.env.HOME, DENO_SERVE_ADDRESS: 'tcp:127.0.0.1:0' }, stdio: ['ignore', 'pipe', 'pipe'] });
  const port = new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`${name} did not start under Deno`)), STARTUP_TIMEOUT_MS);
    const seen = (chunk) => {
      process.stderr.write(`[${name}] ${chunk}`);
      const match = /Listening on http:\/\/127\.0\.0\.1:(\d+)/.exec(String(chunk));
      if (match) {
        clearTimeout(timer);
        resolve(Number(match[1]));
      }
    };
    child.stdout.on('data', seen);
    child.stderr.on('data', seen);
    child.once('exit', (code) => reject(new Error(`${name} exited under Deno (${code})`)));
  });
  return { child, port };
}

export function localFunctions({ sendsPerHour = 30 } = {}) {
  let recorder = null;
  const running = new Map();
  return {
    get sentMail() {
      return recorder?.messages ?? [];
    },
    async start({ backendUrl, anonKey }) {
      recorder = await startResendRecorder();
      for (const name of FUNCTION_NAMES) {
        const { child, port } = startDeno(name, {
          SUPABASE_URL: backendUrl, SUPABASE_ANON_KEY: anonKey,
          RESEND_API_URL: recorder.url, RESEND_API_KEY: `re_local_${randomBytes(8).toString('hex')}`,
          CALLSHEET_SENDER_ADDRESS: LOCAL_SENDER, CALLSHEET_SENDS_PER_HOUR: String(sendsPerHour),
        });
        running.set(name, { child, url: `http://127.0.0.1:${await port}` });
      }
      return async function functionRoute(req, res, path) {
        const target = running.get(decodeURIComponent(path.slice(1)));
        if (!target) throw new HttpError(404, { message: 'Function not found' });
        const forwarded = ['authorization', 'apikey', 'content-type', 'x-client-info']
          .filter((header) => req.headers[header]).map((header) => [header, req.headers[header]]);
        const body = req.method === 'GET' || req.method === 'HEAD' ? undefined : await readBody(req);
        const answer = await fetch(target.url, { method: req.method, headers: forwarded, body });
        // fetch has already undone any compression the function applied.
        const headers = [...answer.headers].filter(([name]) => !['content-encoding', 'content-length', 'transfer-encoding'].includes(name));
        res.writeHead(answer.status, Object.fromEntries(headers));
        res.end(Buffer.from(await answer.arrayBuffer()));
      };
    },
    async stop() {
      for (const { child } of running.values()) {
        const exited = new Promise((resolve) => child.once('exit', resolve));
        child.kill('SIGTERM');
        await exited;
      }
      await recorder?.stop();
    },
  };
}
