-- Brand logos: anyone may read them by their public address; a user writes
-- only under their own "<user id>/" folder.

insert into storage.buckets (id, name, public)
values ('brand-logos', 'brand-logos', true)
on conflict (id) do nothing;

create policy "brand logos: select own" on storage.objects
  for select to authenticated
  using (bucket_id = 'brand-logos' and (storage.foldername(name))[1] = (select auth.uid())::text);
create policy "brand logos: insert own" on storage.objects
  for insert to authenticated
  with check (bucket_id = 'brand-logos' and (storage.foldername(name))[1] = (select auth.uid())::text);
create policy "brand logos: update own" on storage.objects
  for update to authenticated
  using (bucket_id = 'brand-logos' and (storage.foldername(name))[1] = (select auth.uid())::text)
  with check (bucket_id = 'brand-logos' and (storage.foldername(name))[1] = (select auth.uid())::text);
create policy "brand logos: delete own" on storage.objects
  for delete to authenticated
  using (bucket_id = 'brand-logos' and (storage.foldername(name))[1] = (select auth.uid())::text);
