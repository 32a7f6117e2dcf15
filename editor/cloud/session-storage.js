// Where the account session is kept: the desktop keyring when the host reaches
// one, else the app's store (its files are readable by their user alone). The
// session holds the refresh token, a secret, so a session found in the store
// while a keyring is reachable (kept while none was, or by an earlier version)
// is moved into the keyring. supabase-js takes the promises these answer.
import { kv } from '../model/kv-store.js';

const inStore = {
  getItem: (key) => kv.getItem(key),
  setItem: (key, value) => kv.setItem(key, value),
  removeItem: (key) => kv.removeItem(key),
};

function dropFromStore(key) {
  if (kv.getItem(key) !== null) kv.removeItem(key);
}

// `invoke` is the host bridge's; only `sessionKey` goes to the keyring.
export function keyringSessionStorage(invoke, sessionKey) {
  const ask = async (method, params) => {
    try {
      return await invoke(method, params);
    } catch (err) {
      console.warn(`[cloud] ${method} failed; the session is kept in the store`, err);
      return { keyring: false };
    }
  };
  return {
    async getItem(key) {
      if (key !== sessionKey) return inStore.getItem(key);
      const answer = await ask('account_session_read');
      const held = kv.getItem(key);
      if (!answer.keyring) return held;
      if (held === null) return answer.value ?? null;
      if ((await ask('account_session_write', { value: held })).keyring) dropFromStore(key);
      return held;
    },
    async setItem(key, value) {
      if (key !== sessionKey) return inStore.setItem(key, value);
      if ((await ask('account_session_write', { value })).keyring) dropFromStore(key);
      else kv.setItem(key, value);
    },
    async removeItem(key) {
      dropFromStore(key);
      if (key === sessionKey) await ask('account_session_delete');
    },
  };
}

export const storeSessionStorage = inStore;
