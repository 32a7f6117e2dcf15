// The window's live records. Each editor window owns exactly one call sheet
// record (`data`) and one app record (`app`); every module reads and replaces
// them through this object so that a replaced record is seen everywhere.
export const state = {
  data: null,
  app: null,
  ready: false,
};
