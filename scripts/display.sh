#!/usr/bin/env bash
# Builds and starts a result display program (formboard, soloview or squadview) in a data folder (default ./data,
# created when missing).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-formboard}"
data="${2:-$root/data}"
case "$program" in
  formboard|soloview|squadview) ;;
  *) echo "usage: $0 formboard|soloview|squadview [data folder]" >&2; exit 2 ;;
esac
bash "$root/scripts/build.sh"
mkdir -p "$data"
cd "$data"
exec "$root/build/src/arenadesk/$program"
