#!/usr/bin/env bash
# Builds and starts a display program (formboard, soloview, squadview, or the kumite scoreboard console boutdesk and
# its display boutwall) in a data folder (default ./data, created when missing).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-formboard}"
data="${2:-$root/data}"
case "$program" in
  formboard|soloview|squadview|boutdesk|boutwall) ;;
  *) echo "usage: $0 formboard|soloview|squadview|boutdesk|boutwall [data folder]" >&2; exit 2 ;;
esac
# the programs as they are run: our code linked into each of them (QV_LAYOUT=areas for one library per area)
export QV_LAYOUT="${QV_LAYOUT:-programs}"
bash "$root/scripts/build.sh"
mkdir -p "$data"
cd "$data"
exec "$root/build/src/arenadesk/$program"
