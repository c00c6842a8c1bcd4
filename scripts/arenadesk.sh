#!/usr/bin/env bash
# Sets the machine up, builds, and starts Arenadesk in a data folder (default ./data, created when missing).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
data="${1:-$root/data}"
# the programs as they are run: our code linked into each of them (QV_LAYOUT=areas for one library per area)
export QV_LAYOUT="${QV_LAYOUT:-programs}"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
mkdir -p "$data"
cd "$data"
exec "$root/build/src/arenadesk/arenadesk"
