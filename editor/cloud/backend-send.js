// The call sheet e-mail's backend path, taken while someone is signed in:
// the project's send function delivers it. Null when this path is not taken
// or the attempt itself failed, so the sender tries its next path.
import { AuthService } from './auth-service.js';
import { getSupabase } from './supabase-client.js';

export async function sendThroughBackend(payload) {
  const client = getSupabase();
  if (!client || !AuthService.currentUser()) return null;
  try {
    const { data, error } = await client.functions.invoke('send-callsheet-email', { body: payload });
    if (error) {
      console.error('[email] edge function error', error);
      return { ok: false, message: error.message };
    }
    if (!data || data.ok === false) return { ok: false, message: data?.error || 'Unknown send error' };
    return { ok: true, id: data.id, provider: 'resend' };
  } catch (err) {
    console.warn('[email] backend send failed, trying the next path', err);
    return null;
  }
}
