// The feedback mail: addressed to the product's support mailbox, with the
// details support needs to reproduce a problem already filled in.

// `documentName` counts even when it is "Untitled" (unlike the window title).
export function feedbackDocumentLabel(documentName, recordName) {
  return documentName || recordName || 'Untitled';
}

export function feedbackMailto({ recipient, documentLabel, appVersion, system, signedInEmail }) {
  const subject = `Tessaryn feedback — ${documentLabel}`;
  const lines = [
    'Hi Tessaryn team,',
    '',
    '[Describe what you were trying to do, what happened, and what you expected.]',
    '',
    '---',
    `App version: ${appVersion}`,
    `System: ${system}`,
    ...(signedInEmail ? [`Signed in as: ${signedInEmail}`] : []),
    `Current document: ${documentLabel}`,
  ];
  const body = `${lines.join('\n')}\n`;
  return `mailto:${recipient}?subject=${encodeURIComponent(subject)}&body=${encodeURIComponent(body)}`;
}
