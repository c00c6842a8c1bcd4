#!/usr/bin/env bash
# Runs a command beside a throwaway PostgreSQL cluster: a temporary folder, a Unix socket in it and no TCP port,
# a database and a role for the current user. QV_TEST_PG tells the command how to connect, and
# QV_TEST_PG_CONTROL names a script that stops ("stop") and starts ("start") the cluster again, for tests of a
# server that goes away. The cluster is stopped and its folder removed whatever the command's outcome; the
# command's exit code is kept.
# Without the server programs the command runs alone (the PostgreSQL tests then say they were skipped).
set -euo pipefail

bin=""
for b in /usr/lib/postgresql/*/bin; do
  [ -x "$b/initdb" ] && bin="$b"
done
if [ -z "$bin" ]; then
  echo "with-postgres: no PostgreSQL server is installed; the PostgreSQL tests are skipped" >&2
  exec "$@"
fi

dir="$(mktemp -d "${TMPDIR:-/tmp}/qv-pg.XXXXXX")"
me="$(id -un)"
as=()
owner="$me"
if [ "$(id -u)" = 0 ]; then
  # the server refuses to run as root: it runs as the postgres account, which owns the folder
  owner=postgres
  chown postgres: "$dir"
  as=(runuser -u postgres --)
fi
log="$dir/setup.log"

stop() {
  "${as[@]}" "$bin/pg_ctl" stop -D "$dir/data" -m immediate >>"$log" 2>&1 || true
  rm -rf "$dir"
}
trap stop EXIT

"${as[@]}" "$bin/initdb" -D "$dir/data" -U "$owner" -A trust --no-sync -E UTF8 --locale=C.UTF-8 >>"$log" 2>&1 || {
  cat "$log" >&2
  exit 1
}
# the settings stand in the cluster's configuration, so that a start after a stop takes them again
cat >>"$dir/data/postgresql.conf" <<CONF
listen_addresses = ''
unix_socket_directories = '$dir'
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 200
CONF
control="$dir/control.sh"
printf '#!/usr/bin/env bash\n# stop | start: the throwaway cluster\ncase "$1" in\n' >"$control"
printf '  stop) exec %s %q stop -w -D %q -m fast ;;\n' "${as[*]}" "$bin/pg_ctl" "$dir/data" >>"$control"
printf '  start) exec %s %q start -w -D %q -l %q ;;\n' "${as[*]}" "$bin/pg_ctl" "$dir/data" "$dir/data/server.log" \
  >>"$control"
printf '  *) echo "usage: $0 stop|start" >&2; exit 2 ;;\nesac\n' >>"$control"
chmod 755 "$control"
"${as[@]}" "$bin/pg_ctl" start -w -D "$dir/data" -l "$dir/data/server.log" >>"$log" 2>&1 || {
  cat "$log" "$dir/data/server.log" >&2
  exit 1
}
if [ "$owner" != "$me" ]; then
  "${as[@]}" "$bin/createuser" -h "$dir" -U "$owner" "$me"
fi
"${as[@]}" "$bin/createdb" -h "$dir" -U "$owner" -O "$me" quorvane_test

export QV_TEST_PG="host=$dir dbname=quorvane_test user=$me"
export QV_TEST_PG_CONTROL="$control"
set +e
"$@"
rc=$?
set -e
exit "$rc"
