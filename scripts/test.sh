#!/usr/bin/env bash
# Sets the machine up, builds, and runs every test (without a display the widgets draw offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
fi
ctest --test-dir build --output-on-failure -j"$(nproc)"
