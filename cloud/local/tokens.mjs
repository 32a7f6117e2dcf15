// Sessions are HS256-signed access tokens the project verifies with its own
// secret; the public key only names the project and carries no rights.
import { SignJWT, jwtVerify } from 'jose';
import { createHash, randomBytes } from 'node:crypto';
import { HttpError } from './http-io.mjs';

const ACCESS_TOKEN_SECONDS = 3600;

export function makeTokens({ jwtSecret, anonKey }) {
  const key = new TextEncoder().encode(jwtSecret);

  async function accessToken(user, sessionId) {
    const now = Math.floor(Date.now() / 1000);
    const token = await new SignJWT({
      email: user.email, role: 'authenticated', session_id: sessionId,
      user_metadata: user.raw_user_meta_data,
    })
      .setProtectedHeader({ alg: 'HS256', typ: 'JWT' })
      .setSubject(user.id).setAudience('authenticated').setIssuedAt(now).setExpirationTime(now + ACCESS_TOKEN_SECONDS)
      .sign(key);
    return { token, expiresAt: now + ACCESS_TOKEN_SECONDS, expiresIn: ACCESS_TOKEN_SECONDS };
  }

  // The claims a request runs under: a valid session's, or anonymous ones for
  // the public key alone. Anything else is refused.
  async function requestClaims(req) {
    if (req.headers.apikey !== anonKey) throw new HttpError(401, { message: 'Invalid API key' });
    const bearer = /^Bearer (.+)$/i.exec(req.headers.authorization || '')?.[1];
    if (!bearer || bearer === anonKey) return { role: 'anon' };
    try {
      const { payload } = await jwtVerify(bearer, key, { algorithms: ['HS256'], audience: 'authenticated' });
      return payload;
    } catch (error) {
      throw new HttpError(401, { code: 'bad_jwt', message: `invalid JWT: ${error.message}` });
    }
  }

  return { accessToken, requestClaims };
}

export const newOpaqueToken = () => randomBytes(32).toString('base64url');
export const tokenHash = (token) => createHash('sha256').update(token).digest('hex');
