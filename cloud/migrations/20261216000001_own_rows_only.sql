-- Every user sees and changes only their own rows.

alter table public.profiles enable row level security;
alter table public.brand_profiles enable row level security;
alter table public.contacts enable row level security;
alter table public.locations enable row level security;
alter table public.email_sends enable row level security;

create policy "own profile: select" on public.profiles
  for select to authenticated using ((select auth.uid()) = id);
create policy "own profile: insert" on public.profiles
  for insert to authenticated with check ((select auth.uid()) = id);
create policy "own profile: update" on public.profiles
  for update to authenticated
  using ((select auth.uid()) = id) with check ((select auth.uid()) = id);
create policy "own profile: delete" on public.profiles
  for delete to authenticated using ((select auth.uid()) = id);

create policy "own brand: select" on public.brand_profiles
  for select to authenticated using ((select auth.uid()) = user_id);
create policy "own brand: insert" on public.brand_profiles
  for insert to authenticated with check ((select auth.uid()) = user_id);
create policy "own brand: update" on public.brand_profiles
  for update to authenticated
  using ((select auth.uid()) = user_id) with check ((select auth.uid()) = user_id);
create policy "own brand: delete" on public.brand_profiles
  for delete to authenticated using ((select auth.uid()) = user_id);

create policy "own contacts: select" on public.contacts
  for select to authenticated using ((select auth.uid()) = user_id);
create policy "own contacts: insert" on public.contacts
  for insert to authenticated with check ((select auth.uid()) = user_id);
create policy "own contacts: update" on public.contacts
  for update to authenticated
  using ((select auth.uid()) = user_id) with check ((select auth.uid()) = user_id);
create policy "own contacts: delete" on public.contacts
  for delete to authenticated using ((select auth.uid()) = user_id);

create policy "own locations: select" on public.locations
  for select to authenticated using ((select auth.uid()) = user_id);
create policy "own locations: insert" on public.locations
  for insert to authenticated with check ((select auth.uid()) = user_id);
create policy "own locations: update" on public.locations
  for update to authenticated
  using ((select auth.uid()) = user_id) with check ((select auth.uid()) = user_id);
create policy "own locations: delete" on public.locations
  for delete to authenticated using ((select auth.uid()) = user_id);

-- Sends are recorded and counted, never changed or removed by the user.
create policy "own sends: select" on public.email_sends
  for select to authenticated using ((select auth.uid()) = user_id);
create policy "own sends: insert" on public.email_sends
  for insert to authenticated with check ((select auth.uid()) = user_id);
