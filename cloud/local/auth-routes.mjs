// The account endpoints supabase-js calls: sign-up, password and refresh
// grants, sign-out, the user record, and the e-mailed one-time codes.
import bcrypt from 'bcryptjs';
import { randomInt, randomUUID } from 'node:crypto';
import { HttpError, readJson, send } from './http-io.mjs';
import { newOpaqueToken, tokenHash } from './tokens.mjs';

const BCRYPT_COST = 10;
const MIN_PASSWORD = 6;
const CODE_LIFETIME_MINUTES = 60;
// As on the platform: a refresh token just used may be used again for a few
// seconds, so windows sharing one session may refresh it at the same time.
const REFRESH_REUSE_SECONDS = 10;

const authError = (status, code, msg) => new HttpError(status, { code, error_code: code, msg });
const INVALID_LOGIN = () => authError(400, 'invalid_credentials', 'Invalid login credentials');
const BAD_CODE = () => authError(403, 'otp_expired', 'Token has expired or is invalid');

function userJson(row) {
  return {
    id: row.id, aud: 'authenticated', role: 'authenticated', email: row.email,
    email_confirmed_at: row.email_confirmed_at, confirmed_at: row.email_confirmed_at,
    app_metadata: { provider: 'email', providers: ['email'] },
    user_metadata: row.raw_user_meta_data, identities: [],
    created_at: row.created_at, updated_at: row.updated_at,
  };
}

const normalEmail = (email) => String(email ?? '').trim().toLowerCase();

export function makeAuthRoutes({ pool, tokens, outbox, confirmEmail }) {
  const userByEmail = async (email) =>
    (await pool.query('select * from auth.users where email = $1', [normalEmail(email)])).rows[0];
  const userById = async (id) => (await pool.query('select * from auth.users where id = $1', [id])).rows[0];

  async function session(user) {
    const refresh = newOpaqueToken();
    await pool.query('insert into auth.refresh_tokens (token, user_id) values ($1, $2)', [tokenHash(refresh), user.id]);
    const access = await tokens.accessToken(user, randomUUID());
    return {
      access_token: access.token, token_type: 'bearer', expires_in: access.expiresIn, expires_at: access.expiresAt,
      refresh_token: refresh, user: userJson(user),
    };
  }

  async function mailCode(user, type, subject) {
    const code = String(randomInt(0, 1_000_000)).padStart(6, '0');
    await pool.query(
      `insert into auth.one_time_tokens (user_id, token_type, token_hash, expires_at)
       values ($1, $2, $3, now() + make_interval(mins => $4))
       on conflict (user_id, token_type) do update set token_hash = excluded.token_hash, expires_at = excluded.expires_at`,
      [user.id, type, tokenHash(code), CODE_LIFETIME_MINUTES]);
    outbox.push({ to: user.email, subject, text: `Your code: ${code}`, code, type });
  }

  async function signedInUser(req) {
    const claims = await tokens.requestClaims(req);
    const user = claims.sub && await userById(claims.sub);
    if (!user) throw authError(403, 'bad_jwt', 'User from sub claim in JWT does not exist');
    return user;
  }

  async function signup(req) {
    const { email, password, data } = await readJson(req);
    if (!normalEmail(email) || !password) throw authError(422, 'validation_failed', 'Signup requires a valid password');
    if (String(password).length < MIN_PASSWORD) {
      throw authError(422, 'weak_password', `Password should be at least ${MIN_PASSWORD} characters.`);
    }
    if (await userByEmail(email)) throw authError(422, 'user_already_exists', 'User already registered');
    const hash = await bcrypt.hash(String(password), BCRYPT_COST);
    const user = (await pool.query(
      `insert into auth.users (email, encrypted_password, raw_user_meta_data, email_confirmed_at)
       values ($1, $2, $3, case when $4 then null else now() end) returning *`,
      [normalEmail(email), hash, data && typeof data === 'object' ? data : {}, confirmEmail])).rows[0];
    if (!confirmEmail) return session(user);
    await mailCode(user, 'signup', 'Confirm your signup');
    return userJson(user);
  }

  async function passwordGrant(req) {
    const { email, password } = await readJson(req);
    const user = await userByEmail(email);
    if (!user || !(await bcrypt.compare(String(password ?? ''), user.encrypted_password))) throw INVALID_LOGIN();
    if (!user.email_confirmed_at) throw authError(400, 'email_not_confirmed', 'Email not confirmed');
    return session(user);
  }

  async function refreshGrant(req) {
    const { refresh_token: refresh } = await readJson(req);
    const row = (await pool.query(
      `update auth.refresh_tokens set revoked = true, revoked_at = coalesce(revoked_at, now())
       where token = $1 and (not revoked or revoked_at > now() - make_interval(secs => $2)) returning user_id`,
      [tokenHash(String(refresh ?? '')), REFRESH_REUSE_SECONDS])).rows[0];
    if (!row) throw authError(400, 'refresh_token_not_found', 'Invalid Refresh Token: Refresh Token Not Found');
    return session(await userById(row.user_id));
  }

  async function logout(req) {
    const user = await signedInUser(req);
    await pool.query(
      `update auth.refresh_tokens set revoked = true, revoked_at = now() - make_interval(secs => $2)
       where user_id = $1`, [user.id, REFRESH_REUSE_SECONDS]);
  }

  async function updateUser(req) {
    const user = await signedInUser(req);
    const { password, data } = await readJson(req);
    if (password !== undefined && String(password).length < MIN_PASSWORD) {
      throw authError(422, 'weak_password', `Password should be at least ${MIN_PASSWORD} characters.`);
    }
    const hash = password === undefined ? null : await bcrypt.hash(String(password), BCRYPT_COST);
    const updated = (await pool.query(
      `update auth.users set encrypted_password = coalesce($2, encrypted_password),
         raw_user_meta_data = raw_user_meta_data || coalesce($3, '{}'::jsonb), updated_at = now()
       where id = $1 returning *`,
      [user.id, hash, data && typeof data === 'object' ? data : null])).rows[0];
    return userJson(updated);
  }

  // Answers the same whether or not the address has an account.
  async function recover(req) {
    const { email } = await readJson(req);
    const user = await userByEmail(email);
    if (user) await mailCode(user, 'recovery', 'Reset your password');
    return {};
  }

  async function verify(req) {
    const { email, token, type } = await readJson(req);
    const tokenType = type === 'recovery' ? 'recovery' : type === 'signup' || type === 'email' ? 'signup' : null;
    const user = tokenType && await userByEmail(email);
    if (!user) throw BAD_CODE();
    const used = (await pool.query(
      `delete from auth.one_time_tokens
       where user_id = $1 and token_type = $2 and token_hash = $3 and expires_at > now() returning 1`,
      [user.id, tokenType, tokenHash(String(token ?? ''))])).rowCount;
    if (!used) throw BAD_CODE();
    const confirmed = (await pool.query(
      'update auth.users set email_confirmed_at = coalesce(email_confirmed_at, now()) where id = $1 returning *',
      [user.id])).rows[0];
    return session(confirmed);
  }

  const grants = { password: passwordGrant, refresh_token: refreshGrant };

  return async function authRoute(req, res, path, url) {
    await tokens.requestClaims(req);
    const route = `${req.method} ${path}`;
    if (route === 'POST /signup') return send(res, 200, await signup(req));
    if (route === 'POST /token') {
      const grant = grants[url.searchParams.get('grant_type')];
      if (!grant) throw authError(400, 'unsupported_grant_type', 'unsupported_grant_type');
      return send(res, 200, await grant(req));
    }
    if (route === 'POST /logout') {
      await logout(req);
      return send(res, 204);
    }
    if (route === 'GET /user') return send(res, 200, userJson(await signedInUser(req)));
    if (route === 'PUT /user') return send(res, 200, await updateUser(req));
    if (route === 'POST /recover') return send(res, 200, await recover(req));
    if (route === 'POST /verify') return send(res, 200, await verify(req));
    throw authError(404, 'not_found', 'Not found');
  };
}
