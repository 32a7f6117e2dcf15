// The account's copy of the producer's brand: pushed whole, and its logo
// stored under the user's own folder of the logo bucket.
import { getSupabase } from './supabase-client.js';
import { AuthService } from './auth-service.js';
import { brandRow, logoObjectPath } from './cloud-rows.js';

const LOGO_BUCKET = 'brand-logos';

function signedIn() {
  const client = getSupabase();
  const user = AuthService.currentUser();
  return client && user ? { client, userId: user.id } : null;
}

export const CloudService = {
  // Resolves once the backend has the brand; a failure is logged.
  async pushBrandProfile(brand) {
    const account = signedIn();
    if (!account || !brand) return;
    const row = brandRow(account.userId, brand, new Date().toISOString());
    const { error } = await account.client.from('brand_profiles').upsert(row, { onConflict: 'user_id' });
    if (error) console.warn('pushBrandProfile', error);
  },

  // → the logo's public address, or null.
  async uploadLogo(file) {
    const account = signedIn();
    if (!account || !file) return null;
    const bucket = account.client.storage.from(LOGO_BUCKET);
    const path = logoObjectPath(account.userId, file.name);
    const { error } = await bucket.upload(path, file, { upsert: true, contentType: file.type || 'image/png' });
    if (error) {
      console.warn('uploadLogo error', error);
      return null;
    }
    return bucket.getPublicUrl(path).data?.publicUrl ?? null;
  },
};
