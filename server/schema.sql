-- The community database: authors, their campaigns in numbered versions, and the remote functions the game
-- and the publishing tool call through the REST gateway. The functions run with their owner's rights, so that
-- callers may be given the right to execute them and nothing on the tables themselves.

create table if not exists users (
    id text primary key check (length(id) between 1 and 200),
    username text not null check (length(username) between 1 and 200)
);

create table if not exists campaigns (
    user_id text not null references users (id),
    name text not null check (length(name) between 1 and 200),
    version integer not null check (version >= 1),
    published boolean not null default true,
    -- The campaign's JSON, gzip-compressed and base64url-encoded, as the game reads it.
    data text not null,
    created_at timestamptz not null default now(),
    primary key (user_id, name, version)
);

-- One row: the given version of a campaign, or its latest when p_version is left out.
create or replace function get_latest_campaign(p_campaign_name text, p_user_id text, p_version integer default null)
returns table (data text, created_by text, name text, version integer, published boolean)
language sql stable security definer set search_path = public, pg_temp as $$
    select c.data, c.user_id, c.name, c.version, c.published
    from campaigns c
    where c.user_id = p_user_id
      and c.name = p_campaign_name
      and (p_version is null or c.version = p_version)
    order by c.version desc
    limit 1
$$;

-- Every author with the campaigns they have, each once, at its latest (published, when asked) version.
create or replace function get_all_users_latest_campaigns(p_published_only boolean)
returns jsonb
language sql stable security definer set search_path = public, pg_temp as $$
    with latest as (
        select distinct on (c.user_id, c.name) c.user_id, c.name, c.created_at
        from campaigns c
        where not p_published_only or c.published
        order by c.user_id, c.name, c.version desc
    )
    select coalesce(jsonb_agg(author order by author -> 'user' ->> 'id'), '[]'::jsonb)
    from (
        select jsonb_build_object(
            'user', jsonb_build_object('id', u.id, 'username', u.username),
            'campaigns', jsonb_agg(jsonb_build_object('name', l.name, 'created_at', l.created_at) order by l.name)
        ) as author
        from latest l join users u on u.id = l.user_id
        group by u.id, u.username
    ) authors
$$;

-- Adds the next version (1, 2, ...) of a user's campaign, creating the user when new; returns the version.
create or replace function publish_campaign(p_user_id text, p_name text, p_data text,
                                            p_published boolean default true, p_username text default null)
returns integer
language plpgsql volatile security definer set search_path = public, pg_temp as $$
declare
    next_version integer;
begin
    -- Two publishes of the same campaign at once must not pick the same version.
    perform pg_advisory_xact_lock(hashtext(p_user_id), hashtext(p_name));
    insert into users (id, username) values (p_user_id, coalesce(p_username, p_user_id))
        on conflict (id) do update set username = coalesce(p_username, users.username);
    select coalesce(max(version), 0) + 1 into next_version
        from campaigns where user_id = p_user_id and name = p_name;
    insert into campaigns (user_id, name, version, published, data)
        values (p_user_id, p_name, next_version, p_published, p_data);
    return next_version;
end
$$;
