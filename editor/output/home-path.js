// Paths shown to the producer start from their home folder as "~/".
const HOME_FOLDER = /^(?:\/Users\/[^/]+|\/home\/[^/]+|\/root)\//;

export function shortenHomePath(p) {
  return typeof p === 'string' ? p.replace(HOME_FOLDER, '~/') : p;
}
