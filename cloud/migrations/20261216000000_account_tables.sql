-- Account data: one profile per user, one brand profile per user, and the
-- user's contacts and locations libraries keyed by the editor's own ids.

create table public.profiles (
  id uuid primary key references auth.users (id) on delete cascade,
  display_name text,
  role text,
  phone text,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now()
);

create table public.brand_profiles (
  user_id uuid primary key references auth.users (id) on delete cascade,
  company_name text,
  address text,
  phone text,
  website text,
  brand_colour text,
  default_sender_name text,
  default_sender_email text,
  logo_url text,
  blob jsonb,
  updated_at timestamptz not null default now()
);

create table public.contacts (
  user_id uuid not null references auth.users (id) on delete cascade,
  client_id text not null,
  name text,
  email text,
  phone text,
  role text,
  category text,
  department text,
  agent text,
  company text,
  display_name text,
  abn text,
  emergency_contact text,
  dietary text,
  notes text,
  preferred_contact text,
  blob jsonb,
  updated_at timestamptz not null default now(),
  primary key (user_id, client_id)
);

create table public.locations (
  user_id uuid not null references auth.users (id) on delete cascade,
  client_id text not null,
  name text,
  address text,
  maps_link text,
  contact_name text,
  contact_phone text,
  parking_essentials text,
  parking_nonessentials text,
  hospital_name text,
  hospital_phone text,
  police_name text,
  police_phone text,
  fire_name text,
  fire_phone text,
  power_notes text,
  bathroom_notes text,
  access_notes text,
  noise_restrictions text,
  council_area text,
  permit_notes text,
  wet_weather_notes text,
  safety_notes text,
  general_notes text,
  blob jsonb,
  updated_at timestamptz not null default now(),
  primary key (user_id, client_id)
);

-- The call sheet e-mails a user sent, so the send function can limit them.
create table public.email_sends (
  id bigint generated always as identity primary key,
  user_id uuid not null references auth.users (id) on delete cascade,
  sent_at timestamptz not null default now()
);
create index email_sends_user_time on public.email_sends (user_id, sent_at);

-- A new user gets a profile row named from the sign-up metadata.
create function public.create_profile_for_new_user()
returns trigger
language plpgsql
security definer
set search_path = ''
as $$
begin
  insert into public.profiles (id, display_name)
  values (new.id, coalesce(new.raw_user_meta_data ->> 'display_name', ''));
  return new;
end;
$$;

create trigger on_auth_user_created
  after insert on auth.users
  for each row execute function public.create_profile_for_new_user();
