// Merging the people and places of the current sheet into the user's
// libraries, run after a document is opened and when a legacy sheet seeds
// empty libraries. The de-duplication rules live with the libraries; until
// they are built these leave the libraries as they are.

export function migrateExistingContactsToDB() {}

export function migrateExistingLocationsToDB() {}
