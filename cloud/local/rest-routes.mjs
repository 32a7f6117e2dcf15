// The table endpoints supabase-js calls: select with filters, insert and
// upsert, update and delete. Table and column names are taken only from the
// database's own list of the public tables; values always travel as
// parameters. Every statement runs as the requester. A select returns at most
// MAX_ROWS rows, as the platform's does unless a project raises it.
import { asRequester } from './as-requester.mjs';
import { HttpError, readJson, send } from './http-io.mjs';

const OPERATORS = { eq: '=', neq: '<>', gt: '>', gte: '>=', lt: '<', lte: '<=' };
const NOT_FILTERS = new Set(['select', 'on_conflict', 'columns', 'order', 'limit', 'offset']);
const MAX_ROWS = 1000;
const SINGLE_OBJECT = 'application/vnd.pgrst.object+json';

const quote = (name) => `"${name}"`;

function pgrstError(error, claims) {
  if (error instanceof HttpError) return error;
  const status = error.code === '42501' ? (claims.role === 'anon' ? 401 : 403)
    : error.code === '23505' ? 409 : /^(22|23|42)/.test(error.code ?? '') ? 400 : 500;
  return new HttpError(status, { code: error.code, message: error.message, details: error.detail ?? null, hint: error.hint ?? null });
}

// table → (column → its type as the catalog spells it)
export async function loadPublicTables(pool) {
  const { rows } = await pool.query(
    `select c.relname as table_name, a.attname as column_name, format_type(a.atttypid, a.atttypmod) as type
     from pg_attribute a join pg_class c on c.oid = a.attrelid join pg_namespace n on n.oid = c.relnamespace
     where n.nspname = 'public' and c.relkind = 'r' and a.attnum > 0 and not a.attisdropped`);
  const tables = new Map();
  for (const { table_name: table, column_name: column, type } of rows) {
    if (!tables.has(table)) tables.set(table, new Map());
    tables.get(table).set(column, type);
  }
  return tables;
}

export function makeRestRoutes({ pool, tokens, tables }) {
  function columnsOf(table) {
    const columns = tables.get(table);
    if (!columns) throw new HttpError(404, { code: '42P01', message: `relation "public.${table}" does not exist` });
    return columns;
  }

  function checkColumn(columns, table, name) {
    if (!columns.has(name)) throw new HttpError(400, { code: '42703', message: `column ${table}.${name} does not exist` });
    return quote(name);
  }

  function selection(columns, table, select) {
    if (!select || select === '*') return '*';
    return select.split(',').map((name) => checkColumn(columns, table, name.trim())).join(', ');
  }

  // in.(a,b,"c,d"): values with reserved characters come in double quotes.
  function listValues(list) {
    return [...list.matchAll(/"((?:[^"\\]|\\.)*)"|([^,]+)/g)].map(([, quoted, plain]) =>
      quoted !== undefined ? quoted.replace(/\\(.)/g, '$1') : plain);
  }

  function filters(columns, table, url, params) {
    const clauses = [];
    for (const [name, expression] of url.searchParams) {
      if (NOT_FILTERS.has(name)) continue;
      const column = `t.${checkColumn(columns, table, name)}`;
      const type = columns.get(name);
      const dot = expression.indexOf('.');
      const op = expression.slice(0, dot);
      const value = expression.slice(dot + 1);
      if (op === 'is' && value === 'null') clauses.push(`${column} is null`);
      else if (op === 'in' && value.startsWith('(') && value.endsWith(')')) {
        params.push(listValues(value.slice(1, -1)));
        clauses.push(`${column} = any($${params.length}::${type}[])`);
      }
      else if (OPERATORS[op] && dot > 0) {
        params.push(value);
        clauses.push(`${column} ${OPERATORS[op]} $${params.length}::${type}`);
      } else throw new HttpError(400, { code: 'PGRST100', message: `unsupported filter ${name}=${expression}` });
    }
    return clauses.length ? ` where ${clauses.join(' and ')}` : '';
  }

  // order=a.asc,b.desc.nullslast
  function ordering(columns, table, order) {
    if (!order) return '';
    const terms = order.split(',').map((term) => {
      const [name, direction = 'asc', nulls] = term.split('.');
      if (!['asc', 'desc'].includes(direction) || ![undefined, 'nullsfirst', 'nullslast'].includes(nulls)) {
        throw new HttpError(400, { code: 'PGRST100', message: `unsupported order ${term}` });
      }
      return `t.${checkColumn(columns, table, name)} ${direction}${nulls ? ` nulls ${nulls.slice(5)}` : ''}`;
    });
    return ` order by ${terms.join(', ')}`;
  }

  function wholeNumber(url, name, fallback) {
    const text = url.searchParams.get(name);
    if (text === null) return fallback;
    if (!/^\d+$/.test(text)) throw new HttpError(400, { code: 'PGRST100', message: `${name} must be a whole number` });
    return Number(text);
  }

  function page(url, params) {
    params.push(Math.min(wholeNumber(url, 'limit', MAX_ROWS), MAX_ROWS), wholeNumber(url, 'offset', 0));
    return ` limit $${params.length - 1} offset $${params.length}`;
  }

  const prefers = (req) => new Set(String(req.headers.prefer ?? '').split(',').map((p) => p.trim()));

  function rowColumns(columns, table, rows) {
    if (!rows.length || rows.some((row) => !row || typeof row !== 'object' || Array.isArray(row))) {
      throw new HttpError(400, { code: 'PGRST102', message: 'Body must be an object or a list of objects' });
    }
    return [...new Set(rows.flatMap(Object.keys))].map((name) => checkColumn(columns, table, name));
  }

  function insertSql(columns, table, rows, url, prefer) {
    const names = rowColumns(columns, table, rows);
    let conflict = '';
    const onConflict = url.searchParams.get('on_conflict');
    if (prefer.has('resolution=merge-duplicates') || prefer.has('resolution=ignore-duplicates')) {
      const keys = (onConflict ?? '').split(',').filter(Boolean).map((k) => checkColumn(columns, table, k.trim()));
      if (!keys.length) throw new HttpError(400, { code: 'PGRST100', message: 'upsert needs on_conflict' });
      const updates = names.filter((n) => !keys.includes(n)).map((n) => `${n} = excluded.${n}`);
      conflict = prefer.has('resolution=ignore-duplicates') || !updates.length
        ? ` on conflict (${keys.join(', ')}) do nothing`
        : ` on conflict (${keys.join(', ')}) do update set ${updates.join(', ')}`;
    }
    return `insert into public.${quote(table)} as t (${names.join(', ')})
      select ${names.join(', ')} from json_populate_recordset(null::public.${quote(table)}, $1)${conflict} returning t.*`;
  }

  async function statement(req, table, url) {
    const columns = columnsOf(table);
    const params = [];
    const target = `public.${quote(table)} as t`;
    if (req.method === 'GET') {
      const sql = `select ${selection(columns, table, url.searchParams.get('select'))} from ${target}`
        + filters(columns, table, url, params) + ordering(columns, table, url.searchParams.get('order')) + page(url, params);
      return { sql, params, status: 200, returns: true };
    }
    const prefer = prefers(req);
    const returns = prefer.has('return=representation');
    if (req.method === 'DELETE') {
      return { sql: `delete from ${target}${filters(columns, table, url, params)} returning t.*`, params, status: returns ? 200 : 204, returns };
    }
    const body = await readJson(req);
    if (req.method === 'POST') {
      const rows = Array.isArray(body) ? body : [body];
      return { sql: insertSql(columns, table, rows, url, prefer), params: [JSON.stringify(rows)], status: 201, returns };
    }
    if (req.method === 'PATCH') {
      const names = rowColumns(columns, table, [body]);
      params.push(JSON.stringify(body));
      const sets = names.map((n) => `${n} = r.${n}`).join(', ');
      const where = filters(columns, table, url, params);
      return {
        sql: `update ${target} set ${sets} from json_populate_record(null::public.${quote(table)}, $1) as r${where} returning t.*`,
        params, status: returns ? 200 : 204, returns,
      };
    }
    throw new HttpError(405, { code: 'PGRST117', message: `Unsupported HTTP method ${req.method}` });
  }

  return async function restRoute(req, res, path, url) {
    const claims = await tokens.requestClaims(req);
    const table = decodeURIComponent(path.slice(1));
    const query = await statement(req, table, url);
    let rows;
    try {
      rows = await asRequester(pool, claims, async (client) => (await client.query(query.sql, query.params)).rows);
    } catch (error) {
      throw pgrstError(error, claims);
    }
    if (!query.returns) return send(res, query.status);
    if (String(req.headers.accept ?? '').includes(SINGLE_OBJECT)) {
      if (rows.length !== 1) {
        throw new HttpError(406, {
          code: 'PGRST116', message: 'JSON object requested, multiple (or no) rows returned',
          details: `The result contains ${rows.length} rows`, hint: null,
        });
      }
      return send(res, query.status, rows[0]);
    }
    return send(res, query.status, rows);
  };
}
