// The editor's configuration record. The version is the build's (the project
// version the host reports too); a plain-browser run has none.
/* global __TESSARYN_VERSION__ */
export const TESSARYN_CONFIG = Object.freeze({
  appName: 'Tessaryn',
  supportEmail: 'support@tessaryn.app',
  websiteUrl: 'https://tessaryn.app',
  appVersion: typeof __TESSARYN_VERSION__ === 'string' ? __TESSARYN_VERSION__ : '',
});
