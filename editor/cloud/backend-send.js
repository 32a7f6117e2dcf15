// The call sheet e-mail's backend path: the project's send function, taken
// while someone is signed in. The e-mail service reads its answer.
import { AuthService } from './auth-service.js';
import { getSupabase } from './supabase-client.js';

export const backendSendPath = Object.freeze({
  available: () => Boolean(getSupabase() && AuthService.currentUser()),
  invoke: (payload) => getSupabase().functions.invoke('send-callsheet-email', { body: payload }),
});
