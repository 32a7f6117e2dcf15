// The account session: sign-up, sign-in, the reset by e-mailed code, and who
// is signed in, with listeners told of every change.
import { getSupabase } from './supabase-client.js';

let session = null;
let profile = null;
let sessionSubscription = null;
const listeners = new Set();

function _client() {
  const client = getSupabase();
  if (!client) throw new Error('Cloud not configured');
  return client;
}

function _passedOn({ data, error }) {
  if (error) throw error;
  return data;
}

function _notify() {
  for (const fn of [...listeners]) {
    try {
      fn(session, profile);
    } catch (err) {
      console.warn('auth listener failed', err);
    }
  }
}

async function _readProfile(client) {
  try {
    const { data, error } = await client.from('profiles').select('*').eq('id', session.user.id).maybeSingle();
    if (error) throw error;
    profile = data ?? null;
  } catch (err) {
    console.warn('profile read failed', err);
  }
}

function _followSessionChanges(client) {
  if (sessionSubscription) return;
  sessionSubscription = client.auth.onAuthStateChange((_event, changed) => {
    session = changed ?? null;
    if (!session) profile = null;
    _notify();
  }).data.subscription;
}

async function _afterSignIn() {
  const client = getSupabase();
  if (!client || !session) return;
  await _readProfile(client);
  _followSessionChanges(client);
  _notify();
}

export const AuthService = {
  onAuthChange(fn) {
    listeners.add(fn);
    return () => listeners.delete(fn);
  },

  currentUser: () => session?.user ?? null,
  currentProfile: () => profile,

  // After the profile row was changed here, so listeners show the new one.
  async refreshProfile() {
    const client = getSupabase();
    if (!client || !session) return;
    await _readProfile(client);
    _notify();
  },

  async signUp({ email, password, displayName }) {
    const data = _passedOn(await _client().auth.signUp({
      email, password, options: { data: { display_name: displayName || '' } },
    }));
    if (data.session) {
      session = data.session;
      await _afterSignIn();
    }
    return data;
  },

  async signIn({ email, password }) {
    const data = _passedOn(await _client().auth.signInWithPassword({ email, password }));
    session = data.session;
    await _afterSignIn();
    return data;
  },

  async signOut() {
    const client = getSupabase();
    const { error } = client ? await client.auth.signOut() : {};
    if (error) console.warn('signOut at the backend failed', error);
    session = null;
    profile = null;
    _notify();
  },

  async resetPassword(email) {
    return _passedOn(await _client().auth.resetPasswordForEmail(email));
  },

  async verifyResetCode({ email, code }) {
    const data = _passedOn(await _client().auth.verifyOtp({ email, token: code, type: 'recovery' }));
    session = data.session;
    await _afterSignIn();
    return data;
  },

  async updatePassword(newPassword) {
    return _passedOn(await _client().auth.updateUser({ password: newPassword }));
  },

  async restoreSession() {
    try {
      const data = _passedOn(await _client().auth.getSession());
      session = data.session ?? null;
      if (session) await _afterSignIn();
      return session;
    } catch (err) {
      console.warn('restoreSession failed', err);
      session = null;
      return null;
    }
  },
};
