// The storage endpoints supabase-js calls: upload (optionally overwriting)
// and the public address of an object in a public bucket. Whether a user may
// write a name is decided by the policies on storage.objects.
import { asRequester } from './as-requester.mjs';
import { HttpError, readBody, send } from './http-io.mjs';

const storageError = (status, error, message) => new HttpError(status, { statusCode: String(status), error, message });

async function uploadedFile(req) {
  const body = await readBody(req);
  const type = String(req.headers['content-type'] ?? 'application/octet-stream');
  if (!type.startsWith('multipart/form-data')) return { bytes: body, type };
  const form = await new Response(body, { headers: { 'content-type': type } }).formData();
  const file = [...form.values()].find((value) => typeof value === 'object');
  if (!file) throw storageError(400, 'InvalidRequest', 'No file in the upload');
  return { bytes: Buffer.from(await file.arrayBuffer()), type: file.type || 'application/octet-stream' };
}

function splitObjectPath(rest) {
  const slash = rest.indexOf('/');
  if (slash <= 0 || slash === rest.length - 1) throw storageError(400, 'InvalidKey', 'Invalid object path');
  return { bucket: decodeURIComponent(rest.slice(0, slash)), name: decodeURIComponent(rest.slice(slash + 1)) };
}

export function makeStorageRoutes({ pool, tokens }) {
  async function upload(req, res, rest) {
    const claims = await tokens.requestClaims(req);
    const { bucket, name } = splitObjectPath(rest);
    const overwrite = req.method === 'PUT' || String(req.headers['x-upsert']) === 'true';
    const { bytes, type } = await uploadedFile(req);
    const conflict = overwrite
      ? 'on conflict (bucket_id, name) do update set metadata = excluded.metadata, owner = excluded.owner, updated_at = now()'
      : 'on conflict (bucket_id, name) do nothing';
    const id = await asRequester(pool, claims, async (client) => {
      const inserted = await client.query(
        `insert into storage.objects (bucket_id, name, owner, metadata) values ($1, $2, $3, $4) ${conflict} returning id`,
        [bucket, name, claims.sub ?? null, { mimetype: type, size: bytes.length }]);
      if (!inserted.rowCount) throw storageError(409, 'Duplicate', 'The resource already exists');
      await client.query('reset role');
      await client.query(
        `insert into storage.object_bytes (object_id, content) values ($1, $2)
         on conflict (object_id) do update set content = excluded.content`, [inserted.rows[0].id, bytes]);
      return inserted.rows[0].id;
    }).catch((error) => {
      if (error.code === '42501') throw storageError(403, 'Unauthorized', 'new row violates row-level security policy');
      if (error.code === '23503') throw storageError(404, 'Bucket not found', 'Bucket not found');
      throw error;
    });
    send(res, 200, { Id: id, Key: `${bucket}/${name}` });
  }

  async function publicObject(res, rest) {
    const { bucket, name } = splitObjectPath(rest);
    const { rows } = await pool.query(
      `select b.content, o.metadata from storage.objects o join storage.buckets k on k.id = o.bucket_id
       join storage.object_bytes b on b.object_id = o.id where k.public and o.bucket_id = $1 and o.name = $2`,
      [bucket, name]);
    if (!rows.length) throw storageError(404, 'not_found', 'Object not found');
    send(res, 200, rows[0].content, { 'content-type': rows[0].metadata?.mimetype ?? 'application/octet-stream' });
  }

  return async function storageRoute(req, res, path) {
    if (req.method === 'GET' && path.startsWith('/object/public/')) return publicObject(res, path.slice('/object/public/'.length));
    if ((req.method === 'POST' || req.method === 'PUT') && path.startsWith('/object/')) return upload(req, res, path.slice('/object/'.length));
    throw storageError(404, 'not_found', 'Not found');
  };
}
