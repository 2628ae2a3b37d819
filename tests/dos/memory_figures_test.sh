#!/usr/bin/env bash
# The memory each DOS program needs, as README.md and dos/README.TXT give it ("ADIINST needs
# about 19 KB"), against what the link says: __stack_top in each program's link map, the end of
# its code, data, zero-filled data and stack, in KiB to the nearest whole one. Keeps the guides'
# figures true as the programs change: memory_figures_test.sh DOS_BUILD_DIR. Exit code 77 when
# there are no link maps (no DOS build), a failure instead when CI=true.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
dos=${1:?usage: memory_figures_test.sh DOS_BUILD_DIR}
if [[ ! -f $dos/adiinstall.map ]]; then
  [[ ${CI:-} == true ]] && { echo "FAIL: no DOS link maps in $dos"; exit 1; }
  echo "SKIPPED: no DOS build in $dos"
  exit 77
fi
failures=0
for entry in ADIINST:adiinstall ADIINFO:adiinfo ADISET:adiset TGAINFO:tgainfo; do
  program=${entry%%:*}
  top=$(awk '/__stack_top = / { print $1 }' "$dos/${entry#*:}.map")
  kib=$(( (top + 512) / 1024 ))
  for guide in README.md dos/README.TXT; do
    # The figure after the program's name, in one paragraph that may wrap between them.
    stated=$(tr '\n' ' ' < "$repo/$guide" | tr -s ' ' |
             grep -oE "$program needs about [0-9]+ KB|$program about [0-9]+ KB" | grep -oE '[0-9]+' || true)
    if [[ -z $stated ]]; then
      echo "FAIL: $guide gives no memory need for $program"
      failures=$((failures + 1))
    elif [[ $stated != "$kib" ]]; then
      echo "FAIL: $guide says $program needs about $stated KB; it needs $((top)) bytes, about $kib KB"
      failures=$((failures + 1))
    fi
  done
done
((failures == 0)) || exit 1
echo "memory figures: the guides give each DOS program's need as the link makes it"
