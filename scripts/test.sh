#!/usr/bin/env bash
# Sets the machine up, builds, and runs every test (without a display the widgets draw offscreen). The engine's
# tests run on SQLite and on a throwaway PostgreSQL cluster that lives only while the tests run.
set -euo pipefail
cd "$(dirname "$0")/.."
# the programs as they are run: our code linked into each of them (QV_LAYOUT=areas for one library per area)
export QV_LAYOUT="${QV_LAYOUT:-programs}"
bash scripts/setup.sh
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
fi
bash scripts/with-postgres.sh ctest --test-dir build --output-on-failure -j"$(nproc)"
