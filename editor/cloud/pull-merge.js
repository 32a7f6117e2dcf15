// Taking the account's entries into the device's library at start-up: the
// cloud's version of an entry wins, except while the device still owes the
// account a change of it; entries the cloud lacks stay where they are.

// → the merged list and the entries that came from the cloud.
export function mergePulled(local, pulled, pending) {
  const merged = [...(local ?? [])];
  const taken = [];
  for (const entry of pulled) {
    if (pending.has(entry.id)) continue;
    const at = merged.findIndex((own) => own?.id === entry.id);
    if (at >= 0) merged[at] = entry;
    else merged.push(entry);
    taken.push(entry);
  }
  return { merged, taken };
}
