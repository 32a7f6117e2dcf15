// A throwaway PostgreSQL cluster from Debian's packages, with the platform's
// schemas and the project's migrations applied. The server refuses to run as
// root, so when we are root the cluster runs as the packages' own user.
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, chownSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import pg from 'pg';

const here = dirname(fileURLToPath(import.meta.url));
const MIGRATIONS = join(here, '..', 'migrations');

function postgresBinDir() {
  const root = '/usr/lib/postgresql';
  const versions = existsSync(root) ? readdirSync(root).filter((v) => existsSync(join(root, v, 'bin', 'initdb'))) : [];
  if (!versions.length) throw new Error('PostgreSQL server not installed (Debian package "postgresql")');
  versions.sort((a, b) => Number(b) - Number(a));
  return join(root, versions[0], 'bin');
}

function clusterRunner() {
  if (process.getuid() !== 0) return { prefix: [], uid: null, gid: null };
  const pw = execFileSync('getent', ['passwd', 'postgres'], { encoding: 'utf8' }).split(':');
  return { prefix: ['runuser', '-u', 'postgres', '--'], uid: Number(pw[2]), gid: Number(pw[3]) };
}

function run(runner, command, args) {
  const argv = [...runner.prefix, command, ...args];
  const result = spawnSync(argv[0], argv.slice(1), { encoding: 'utf8' });
  if (result.status !== 0) throw new Error(`${command} failed: ${result.stderr || result.stdout}`);
}

export function migrationFiles() {
  return readdirSync(MIGRATIONS).filter((f) => f.endsWith('.sql')).sort().map((f) => join(MIGRATIONS, f));
}

export async function startCluster() {
  const bin = postgresBinDir();
  const runner = clusterRunner();
  const base = mkdtempSync(join(tmpdir(), 'tessaryn-pg-'));
  if (runner.uid !== null) chownSync(base, runner.uid, runner.gid);
  const data = join(base, 'data');
  run(runner, join(bin, 'initdb'), ['-D', data, '-U', 'postgres', '-A', 'trust', '-E', 'UTF8', '--no-sync']);
  run(runner, join(bin, 'pg_ctl'), ['-D', data, '-w', '-l', join(base, 'server.log'), '-o',
    `-k ${base} -c listen_addresses= -c fsync=off -c full_page_writes=off`, 'start']);
  const connection = { host: base, user: 'postgres', database: 'postgres' };
  const client = new pg.Client(connection);
  await client.connect();
  try {
    await client.query(readFileSync(join(here, 'platform.sql'), 'utf8'));
    for (const file of migrationFiles()) await client.query(readFileSync(file, 'utf8'));
  } finally {
    await client.end();
  }
  return {
    connection,
    stop() {
      run(runner, join(bin, 'pg_ctl'), ['-D', data, '-m', 'immediate', 'stop']);
      rmSync(base, { recursive: true, force: true });
    },
  };
}
