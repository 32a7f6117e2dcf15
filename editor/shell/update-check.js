// Tessaryn → Check for Updates…: asks the host's update service for a newer
// release and, once the producer agrees in the native confirmation, has it
// downloaded, checked and installed for the next launch.
import { hasHost, invoke } from './host-bridge.js';
import { toast } from './toast.js';

export function updateQuestion(update) {
  const version = update.version || update.currentVersion || '(new version)';
  const notes = update.body || '';
  return `Update available: ${version}\n\n${notes}\n\nInstall now? The app will restart.`;
}

export async function checkForUpdatesManual() {
  if (!hasHost()) {
    toast("Updates aren't available in this build");
    return;
  }
  toast('Checking for updates…');
  try {
    const update = await invoke('update_check');
    if (!update) {
      toast("You're up to date ✓");
      return;
    }
    if (!(await invoke('ask_confirmation', { message: updateQuestion(update) }))) return;
    toast('Downloading update…');
    await invoke('update_download_and_install', { rid: update.rid });
    toast('Update finished — relaunch Tessaryn to use it');
  } catch (err) {
    console.error('check_updates failed', err);
    toast('Update check failed — see console');
  }
}
