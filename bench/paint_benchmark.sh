#!/usr/bin/env bash
# Paint benchmark of ADIINST.COM in DOSBox on a slow machine (a 386 at cycles=fixed 3000): a whole
# dialogue with its answers redirected from a file and its output on the screen, against DIRECT
# (bench/direct_paint.asm), which writes the same text straight into video memory. Emulated time
# is read from the timer by TIMERUN (bench/time_run.asm).
#
#   bench/paint_benchmark.sh [HOST_BUILD_DIR] [ADIINST.COM]
#
# HOST_BUILD_DIR (default: build) must hold a built tree (its sample/MXDRVR.COM is the driver);
# the program is built into HOST_BUILD_DIR/dos unless a .COM file is given. Prints the median of
# five runs of each and the ratio.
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
{
  echo "@echo off"
  echo "ADIINST.COM < IN.TXT > PAINT.TXT"
  for _ in $(seq $runs); do
    echo "cls"
    echo "TIMERUN.COM ADIINST.COM < IN.TXT"
    echo "copy TIME.TXT+ NUL > NUL"
  done
  echo "ren TIME.TXT ADIINST.TIM"
  for _ in $(seq $runs); do
    echo "cls"
    echo "TIMERUN.COM DIRECT.COM"
  done
  echo "ren TIME.TXT DIRECT.TIM"
} | sed 's/$/\r/' > "$work/run/BENCH.BAT"
sed -i '/copy TIME.TXT/d' "$work/run/BENCH.BAT"

run_dosbox "$work" bench "$work/run" BENCH.BAT 280 core=normal cputype=386 "cycles=fixed 3000"

median() { tr -d '\r ' < "$1" | grep . | sort -n | sed -n "$(( (runs + 1) / 2 ))p"; }
[[ -f $work/run/ADIINST.TIM && -f $work/run/DIRECT.TIM ]] || { echo "paint_benchmark: no times (see $work)" >&2; exit 1; }
program_counts=$(median "$work/run/ADIINST.TIM")
direct_counts=$(median "$work/run/DIRECT.TIM")
awk -v p="$program_counts" -v d="$direct_counts" -v n="$(grep -c . "$work/run/PAINT.TXT")" 'BEGIN {
  printf "dialogue of %d lines at cycles=fixed 3000, median of 5 runs, emulated time:\n", n
  printf "  ADIINST.COM  %8.1f ms\n", p / 1193.182
  printf "  DIRECT.COM   %8.1f ms\n", d / 1193.182
  printf "  ratio        %8.2f\n", p / d
}'
