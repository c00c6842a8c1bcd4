#!/usr/bin/env bash
# An exception can be thrown from every function of a program and of each library of ours it loads: no two unwind
# entries (FDEs) start at one address where one of them covers no code. The table the unwinder searches
# (.eh_frame_hdr) holds one entry per address; when the empty one is kept, an exception thrown from the other
# entry's code finds none and the program ends in std::terminate.
# usage: unwind_check.sh <program or module> <build folder>
set -euo pipefail
program="$1"
build="$(cd "$2" && pwd)"
files=("$program")
while read -r path; do
  case "$path" in "$build"/*) files+=("$path") ;; esac
done < <(ldd "$program" | awk '$2 == "=>" { print $3 }')
status=0
for file in "${files[@]}"; do
  # each address where more than one entry starts and one of them is empty
  hidden="$(readelf --debug-dump=frames "$file" | awk '
    /^Contents of the / { inEhFrame = ($4 == ".eh_frame") }
    inEhFrame && / FDE cie=/ {
      range = substr($0, index($0, "pc=") + 3)
      split(range, ends, "\\.\\.")
      starts[ends[1]]++
      if (ends[1] == ends[2]) empty[ends[1]] = 1
    }
    END { for (a in empty) if (starts[a] > 1) print a }')"
  for address in $hidden; do
    echo "$file: the unwinder may not find the code at 0x$address ($(addr2line -f -C -e "$file" "0x$address" | head -1))"
    status=1
  done
done
exit "$status"
