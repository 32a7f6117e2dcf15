// How the account's rows travel. The platform caps the body of one request
// and the rows one select returns (1,000 unless the project raises it), so
// large libraries go up in slices and come down in pages.
export const ROWS_PER_UPSERT = 500;
export const ROWS_PER_PAGE = 1000;
// Deleted ids travel in the address, which servers cap at a few kilobytes.
export const IDS_PER_DELETE = 100;

export async function upsertRows(client, table, rows, onConflict) {
  for (let start = 0; start < rows.length; start += ROWS_PER_UPSERT) {
    const { error } = await client.from(table).upsert(rows.slice(start, start + ROWS_PER_UPSERT), { onConflict });
    if (error) throw error;
  }
}

export async function deleteOwnRows(client, table, userId, ids) {
  for (let start = 0; start < ids.length; start += IDS_PER_DELETE) {
    const { error } = await client.from(table).delete().eq('user_id', userId).in('client_id', ids.slice(start, start + IDS_PER_DELETE));
    if (error) throw error;
  }
}

// → every row of the user's in `table`; pages are taken in the order of the
// entries' ids so none is read twice or skipped.
export async function selectOwnRows(client, table, columns, userId) {
  const rows = [];
  for (;;) {
    const { data, error } = await client.from(table).select(columns).eq('user_id', userId)
      .order('client_id').range(rows.length, rows.length + ROWS_PER_PAGE - 1);
    if (error) throw error;
    rows.push(...data);
    if (data.length < ROWS_PER_PAGE) return rows;
  }
}
