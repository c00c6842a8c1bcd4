#!/usr/bin/env bash
# Sets the machine up, builds, and starts Arenadesk in a data folder (default ./data, created when missing).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
data="${1:-$root/data}"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
mkdir -p "$data"
cd "$data"
exec "$root/build/src/arenadesk/arenadesk"
