// The one client of the cloud project, made on first use. Its session is kept
// in the app's store (the host's, on disk), not in the web view's storage.
import { TESSARYN_CONFIG } from '../model/app-config.js';
import { kv } from '../model/kv-store.js';

export const SESSION_STORAGE_KEY = 'tessaryn_account_session_v1';

const sessionStorage = {
  getItem: (key) => kv.getItem(key),
  setItem: (key, value) => kv.setItem(key, value),
  removeItem: (key) => kv.removeItem(key),
};

let client = null;

const settingsPresent = () => Boolean(TESSARYN_CONFIG.supabaseUrl && TESSARYN_CONFIG.supabaseAnonKey);

// The client library is loaded only when a cloud project is set: parsed at
// every start, it would hold up the first screen for everyone else.
export async function loadCloudLibrary(loadScript) {
  if (!settingsPresent()) return;
  try {
    await loadScript('supabase');
  } catch (err) {
    console.warn('[cloud] the client library could not be loaded; working on this device only', err);
  }
}

export function getSupabase() {
  if (client) return client;
  if (!settingsPresent()) return null;
  if (!globalThis.supabase?.createClient) {
    console.warn('[cloud] the client library is not loaded');
    return null;
  }
  client = globalThis.supabase.createClient(TESSARYN_CONFIG.supabaseUrl, TESSARYN_CONFIG.supabaseAnonKey, {
    auth: {
      persistSession: true,
      autoRefreshToken: true,
      detectSessionInUrl: false,
      storage: sessionStorage,
      storageKey: SESSION_STORAGE_KEY,
    },
  });
  return client;
}

export function isCloudConfigured() {
  return settingsPresent() && Boolean(globalThis.supabase?.createClient);
}
