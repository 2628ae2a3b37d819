#!/usr/bin/env bash
# The memory each DOS program needs, as README.md and dos/README.TXT give it (a row "ADIINST
# 20 KB" for each program of the table in platform/dos/CMakeLists.txt, and the environment it
# assumes, "an environment of up to 256 bytes"), against what the link makes of it: the block
# that holds the program's copy of that environment, a memory control block and the program
# (__program_paragraphs in its link map: code, data, zero-filled data and stack), in whole KiB.
# The copy of the environment is sized as DOSBox sizes it: the variables, a closing zero and 83
# bytes that DOSBox keeps free, which hold the program's path that DOS adds. The memory session
# of tests/dos/run.sh runs each program in a block of that size and in one KiB less; this check
# needs no DOSBox and tells the figure to write. memory_figures_test.sh DOS_BUILD_DIR; exit code
# 77 when there are no link maps (no DOS build), a failure instead when CI=true.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
dos=${1:?usage: memory_figures_test.sh DOS_BUILD_DIR}
if [[ ! -f $dos/adiinstall.map ]]; then
  [[ ${CI:-} == true ]] && { echo "FAIL: no DOS link maps in $dos"; exit 1; }
  echo "SKIPPED: no DOS build in $dos"
  exit 77
fi
guides=(README.md dos/README.TXT)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The environment size of each guide; both must give the same.
environment=
for guide in "${guides[@]}"; do
  bytes=$(tr '\n' ' ' < "$repo/$guide" | tr -s ' ' |
          grep -oE 'environment of up to [0-9]+ bytes' | grep -oE '[0-9]+' | head -1 || true)
  if [[ -z $bytes ]]; then fail "$guide gives no environment size"; continue; fi
  [[ -z $environment ]] && environment=$bytes
  [[ $bytes == "$environment" ]] || fail "$guide assumes an environment of $bytes bytes, not $environment"
done
[[ -n $environment ]] || exit 1
environment_paragraphs=$(( (environment + 1 + 83 + 15) / 16 ))

# Each program of the DOS build's table: set(dos_program_NAME FILE_NAME SIZE_GOAL STACK_BYTES).
programs=$(sed -nE 's/^ *set\(dos_program_([a-z]+) ([A-Z]+) .*/\1:\2/p' "$repo/platform/dos/CMakeLists.txt")
[[ -n $programs ]] || fail "no DOS programs in platform/dos/CMakeLists.txt"
for entry in $programs; do
  map=$dos/${entry%%:*}.map
  program=${entry#*:}
  if [[ ! -f $map ]]; then fail "no link map $map for $program"; continue; fi
  paragraphs=$(( $(awk '/__program_paragraphs = / { print $1 }' "$map") ))
  need=$(( (paragraphs + environment_paragraphs + 1) * 16 ))
  kib=$(( (need + 1023) / 1024 ))
  for guide in "${guides[@]}"; do
    # The row that names the program and then its KB: "| `ADIINST` | 20 KB |", "  ADIINST  20 KB".
    stated=$(grep -oE "^[ |\`]*$program[ |\`]+[0-9]+ KB" "$repo/$guide" | grep -oE '[0-9]+ KB' |
             grep -oE '[0-9]+' | head -1 || true)
    if [[ -z $stated ]]; then
      fail "$guide gives no memory need for $program"
    elif [[ $stated != "$kib" ]]; then
      fail "$guide says $program needs $stated KB; with an environment of $environment bytes it needs $need bytes, $kib KB"
    fi
  done
  echo "$program: $((paragraphs * 16)) bytes, $need with the copy of the environment and its memory control block: $kib KB"
done
((failures == 0)) || exit 1
echo "memory figures: the guides give each DOS program's need as the link makes it"
