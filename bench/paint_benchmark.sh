#!/usr/bin/env bash
# Paint benchmark of ADIINST.COM in DOSBox on a slow machine (a 386 at cycles=fixed 3000): a whole
# dialogue with its answers redirected from a file and its output on the screen, the same with
# its output to NUL, and DIRECT (bench/direct_paint.asm), which writes the same text straight
# into video memory. The painting is the difference of the first two, against DIRECT's time less
# its reading of the text. Emulated time is read from the timer by TIMERUN (bench/time_run.asm).
#
#   bench/paint_benchmark.sh [HOST_BUILD_DIR] [ADIINST.COM]
#
# HOST_BUILD_DIR (default: build) must hold a built tree (its sample/MXDRVR.COM is the driver);
# the program is built into HOST_BUILD_DIR/dos unless a .COM file is given. Prints the median of
# five runs of each, the two paintings and their ratio.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$repo/tests/dos/headless_dosbox.sh"
host_build=$(cd "${1:-build}" && pwd)
program=${2:-}
if [[ -z $program ]]; then
  bash "$repo/dos/build.sh" "$host_build/dos" >/dev/null
  program=$host_build/dos/ADIINST.COM
fi
[[ -f $host_build/sample/MXDRVR.COM ]] || { echo "paint_benchmark: build $host_build first" >&2; exit 2; }

work=$host_build/dos-paint
rm -rf "$work"
mkdir -p "$work/run"
nasm -f bin -i "$repo/tests/dos/" -o "$work/run/TIMERUN.COM" "$repo/bench/time_run.asm"
nasm -f bin -o "$work/run/DIRECT.COM" "$repo/bench/direct_paint.asm"
cp "$program" "$work/run/ADIINST.COM"
cp "$host_build/sample/MXDRVR.COM" "$work/run/MXDRVR.COM"
# The default name, then Enter at every prompt: the driver file keeps its values.
printf '\r\n%.0s' $(seq 40) > "$work/run/IN.TXT"

runs=5
# Each run on a cleared screen: the dialogue on the screen, the same with its output to NUL (the
# program's own work), the reference, and the reference reading its text without painting.
timed() {  # timed FILE COMMAND...
  for _ in $(seq $runs); do
    echo "cls"
    echo "TIMERUN.COM ${*:2}"
  done
  echo "ren TIME.TXT $1"
}
{
  echo "@echo off"
  echo "ADIINST.COM < IN.TXT > PAINT.TXT"
  timed SCREEN.TIM ADIINST.COM "< IN.TXT"
  timed QUIET.TIM ADIINST.COM "< IN.TXT > NUL"
  timed DIRECT.TIM DIRECT.COM
  timed READONLY.TIM DIRECT.COM N
} | sed 's/$/\r/' > "$work/run/BENCH.BAT"

run_dosbox "$work" bench "$work/run" BENCH.BAT 280 core=normal cputype=386 "cycles=fixed 3000"

median() { tr -d '\r ' < "$work/run/$1" | grep . | sort -n | sed -n "$(( (runs + 1) / 2 ))p"; }
for times in SCREEN QUIET DIRECT READONLY; do
  [[ -f $work/run/$times.TIM ]] || { echo "paint_benchmark: no times (see $work)" >&2; exit 1; }
done
awk -v s="$(median SCREEN.TIM)" -v n="$(median QUIET.TIM)" -v d="$(median DIRECT.TIM)" \
    -v r="$(median READONLY.TIM)" -v lines="$(grep -c . "$work/run/PAINT.TXT")" 'BEGIN {
  ms = 1193.182
  printf "dialogue of %d lines at cycles=fixed 3000, median of 5 runs, emulated time:\n", lines
  printf "  ADIINST.COM on the screen   %6.1f ms\n", s / ms
  printf "  ADIINST.COM > NUL           %6.1f ms\n", n / ms
  printf "  DIRECT.COM (reference)      %6.1f ms  (of which reading its text %.1f ms)\n", d / ms, r / ms
  printf "painting: ADIINST %.1f ms, reference %.1f ms, ratio %.2f\n", (s - n) / ms, (d - r) / ms,
         (s - n) / (d - r)
}'
