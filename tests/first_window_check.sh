#!/usr/bin/env bash
# A program shows its first window before Qt loads any image format or icon plugin (reading any picture file has Qt
# load them all). The program runs offscreen in an empty folder and ends at its first window; the dynamic loader's
# report and the program's "first window" line share one stream, in the order they were written.
# usage: first_window_check.sh <program>
set -euo pipefail
program="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cd "$dir"
out="$(QT_QPA_PLATFORM=offscreen QV_EXIT_AT_FIRST_WINDOW=1 LD_DEBUG=files timeout 120 "$program" 2>&1 || true)"
before="$(sed '/^first window: /q' <<<"$out")"
if ! grep -q '^first window: ' <<<"$before"; then
  echo "$program showed no first window:"
  tail -5 <<<"$out"
  exit 1
fi
plugins="$(grep -oE 'file=[^ ]*/(imageformats|iconengines)/[^ ]*' <<<"$before" | sort -u || true)"
if [ -n "$plugins" ]; then
  echo "$program loads these before its first window:"
  echo "$plugins"
  exit 1
fi
