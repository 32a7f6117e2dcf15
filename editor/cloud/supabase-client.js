// The one client of the cloud project, made on first use. Its session is kept
// by the host (the desktop keyring, else the app's store on disk), never in
// the web view's storage.
import { TESSARYN_CONFIG } from '../model/app-config.js';
import { keyringSessionStorage, storeSessionStorage } from './session-storage.js';

export const SESSION_STORAGE_KEY = 'tessaryn_account_session_v1';

let sessionStorage = storeSessionStorage;
let client = null;

// Inside the desktop host the session goes through the host's keyring commands.
export function keepSessionThrough(invoke) {
  sessionStorage = keyringSessionStorage(invoke, SESSION_STORAGE_KEY);
}

// Sign-out forgets the session here even when the backend could not be told.
export function forgetSession() {
  return Promise.resolve(sessionStorage.removeItem(SESSION_STORAGE_KEY)).catch((err) => {
    console.warn('[cloud] the session could not be forgotten', err);
  });
}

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
