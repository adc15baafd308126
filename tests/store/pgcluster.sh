#!/usr/bin/env bash
# Starts or stops a throwaway PostgreSQL cluster for the tests.
#   pgcluster.sh start URI_FILE   initdb in a temporary folder, the server on a Unix
#                                 socket in that folder (no TCP port); writes the
#                                 connection URI to URI_FILE
#   pgcluster.sh stop URI_FILE    stops the server and removes the folder
# Run as root, the server runs as the unprivileged "postgres" user (or "nobody").
set -euo pipefail
action="${1:?start or stop}"
uri_file="${2:?file for the connection URI}"

bindir="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)"
[ -x "$bindir/initdb" ] || { echo "pgcluster: no PostgreSQL server installed" >&2; exit 1; }

as_owner=()
if [ "$(id -u)" -eq 0 ]; then
    owner=postgres
    id "$owner" >/dev/null 2>&1 || owner=nobody
    as_owner=(runuser -u "$owner" --)
fi

case "$action" in
start)
    if [ -f "$uri_file.dir" ]; then
        "$0" stop "$uri_file" || true
    fi
    dir="$(mktemp -d /tmp/corvandine-pg.XXXXXX)"
    [ ${#as_owner[@]} -gt 0 ] && chown "$owner" "$dir"
    cd "$dir"
    "${as_owner[@]}" "$bindir/initdb" -D "$dir/data" -A trust -U corvandine -E UTF8 \
        --locale=C.UTF-8 --no-sync >"$dir/initdb.log" 2>&1 \
        || { cat "$dir/initdb.log" >&2; exit 1; }
    "${as_owner[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-k $dir -c listen_addresses='' -c fsync=off -c synchronous_commit=off -c max_connections=60" \
        start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
    echo "$dir" >"$uri_file.dir"
    echo "postgresql:///postgres?host=$dir&user=corvandine" >"$uri_file"
    ;;
stop)
    [ -f "$uri_file.dir" ] || exit 0
    dir="$(cat "$uri_file.dir")"
    case "$dir" in /tmp/corvandine-pg.*) ;; *) echo "pgcluster: odd folder $dir" >&2; exit 1 ;; esac
    cd /tmp
    "${as_owner[@]}" "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
    rm -rf "$dir"
    rm -f "$uri_file" "$uri_file.dir"
    ;;
*)
    echo "pgcluster: unknown action $action" >&2
    exit 2
    ;;
esac
