// Runs a request's statements in one transaction as the role its token
// names, with the token's claims set, so the database's own policies decide
// what the request may see and change.
const REQUEST_ROLES = new Set(['anon', 'authenticated']);

export async function asRequester(pool, claims, work) {
  if (!REQUEST_ROLES.has(claims.role)) throw new Error(`unknown request role ${claims.role}`);
  const client = await pool.connect();
  try {
    await client.query('begin');
    await client.query("select set_config('request.jwt.claims', $1, true), set_config('role', $2, true)",
      [JSON.stringify(claims), claims.role]);
    const result = await work(client);
    await client.query('commit');
    return result;
  } catch (error) {
    await client.query('rollback').catch(() => {});
    throw error;
  } finally {
    client.release();
  }
}
