#!/usr/bin/env bash
# A program carries nothing of Arenadesk's: it loads none of Arenadesk's libraries (ldd) and holds none of its code
# (no symbol of the qv::arenadesk namespace), whether our libraries are shared or linked into the program.
# usage: separation_check.sh <program> <file name of an Arenadesk library>...
set -euo pipefail
program="$1"
shift
status=0
loaded="$(ldd "$program" | awk '{print $1}')"
for library in "$@"; do
  if grep -qxF "$library" <<<"$loaded"; then
    echo "$program loads $library"
    status=1
  fi
done
held="$(nm -C --defined-only "$program" | grep -F 'qv::arenadesk::' | head -3 || true)"
if [ -n "$held" ]; then
  echo "$program holds Arenadesk's code, e.g.:"
  echo "$held"
  status=1
fi
exit "$status"
