// The Settings view below its account card: the sender identity used on
// call sheet e-mails and the one preference, each saved as it changes.
import { state } from '../model/state.js';
import { saveAppState } from '../model/storage.js';
import { esc } from '../model/escape.js';
import { TESSARYN_CONFIG } from '../model/app-config.js';

const SENDER_FIELDS = [
  { field: 'fromName', id: 'settingsFromName', label: 'From name', placeholder: () => TESSARYN_CONFIG.defaultSenderFromName },
  { field: 'fromEmail', id: 'settingsFromEmail', label: 'From email', placeholder: () => TESSARYN_CONFIG.defaultSenderFromEmail },
  { field: 'replyTo', id: 'settingsReplyTo', label: 'Reply-to', placeholder: () => 'Optional' },
];

const AUTO_CC_HELP =
  'When sending, automatically CC anyone in the production company contacts list whose role contains "Producer".';

let body = null;

export function mountSettingsView(element) {
  body = element;
  body.addEventListener('input', (event) => {
    const sender = SENDER_FIELDS.find(({ id }) => id === event.target.id);
    if (sender) updateSenderIdentity(sender.field, event.target.value);
  });
  body.addEventListener('change', (event) => {
    if (event.target.id === 'settingsAutoCc') updatePreference('defaultCcProducers', event.target.checked);
  });
}

export function updateSenderIdentity(field, value) {
  const settings = state.app.settings;
  settings.senderIdentity = { ...settings.senderIdentity, [field]: value };
  saveAppState();
}

function updatePreference(field, value) {
  state.app.settings[field] = value;
  saveAppState();
}

function senderRow({ id, label, placeholder }) {
  return `<label class="settings-field" for="${id}">${esc(label)}
      <input id="${id}" type="text" spellcheck="false" placeholder="${esc(placeholder() ?? '')}">
    </label>`;
}

export function renderSettings() {
  const { senderIdentity, defaultCcProducers } = state.app.settings;
  body.innerHTML = `
    <section class="settings-card">
      <h2 class="settings-card-title">Sender identity</h2>
      <p class="settings-help">Shown as the From address on call-sheet emails. Leave blank to use the app default.</p>
      ${SENDER_FIELDS.map(senderRow).join('')}
    </section>
    <section class="settings-card">
      <h2 class="settings-card-title">Preferences</h2>
      <div class="settings-switch-row">
        <div>
          <div class="settings-row-label">Auto-CC producers</div>
          <p class="settings-help">${esc(AUTO_CC_HELP)}</p>
        </div>
        <label class="switch" title="Auto-CC producers"><input id="settingsAutoCc" type="checkbox" aria-label="Auto-CC producers"><span class="switch-track" aria-hidden="true"></span></label>
      </div>
    </section>`;
  for (const { field, id } of SENDER_FIELDS) body.querySelector(`#${id}`).value = senderIdentity?.[field] ?? '';
  body.querySelector('#settingsAutoCc').checked = defaultCcProducers !== false;
}
