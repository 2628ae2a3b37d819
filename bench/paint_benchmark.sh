#!/usr/bin/env bash
# Paint benchmark of ADIINST.COM in DOSBox on a slow machine (a 386 at cycles=fixed 3000), whole
# runs against whole runs. A dialogue of the sample driver, its answers redirected from a file:
#   on the screen   ADIINST.COM with its output on the screen;
#   own work        ADIWORK.COM, the same program built with a screen whose writes do nothing
#                   (bench/own_work_dos): the file, the parsing, the break checks, no painting;
#   DIRECT          bench/direct_paint.asm, a tight program that paints the program's own
#                   redirected output (PAINT.TXT) straight into video memory with the same
#                   scrolls; DIRECT N reads that text and paints nothing.
# Ratios: the whole screen run against DIRECT's whole run, and the painting (screen run less
# own work) against DIRECT's painting (DIRECT less DIRECT N). Before timing, each program's
# redirected output must equal PAINT.TXT, and its screen after the dialogue must equal
# DIRECT's in every character, background and the cursor. Emulated time is read from the timer
# by TIMERUN (bench/time_run.asm).
#
#   bench/paint_benchmark.sh [HOST_BUILD_DIR] [REVISION...]
#
# HOST_BUILD_DIR (default: build) must hold a built host tree (its sample/MXDRVR.COM is the
# driver). Each REVISION is a git revision of this repository, or "." for the working tree as it
# is (the default); all are built into HOST_BUILD_DIR/dos-paint and timed in one DOSBox session,
# so that their figures compare. Prints each one's size and the median of nine runs of each.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$repo/tests/dos/headless_dosbox.sh"
host_build=$(cd "${1:-build}" && pwd)
shift || true
(($# > 0)) || set -- .
(($# <= 8)) || { echo "paint_benchmark: at most 8 revisions" >&2; exit 2; }
[[ -f $host_build/sample/MXDRVR.COM ]] || { echo "paint_benchmark: build $host_build first" >&2; exit 2; }

work=$host_build/dos-paint
rm -rf "$work"
mkdir -p "$work/run"
run=$work/run
nasm -f bin -i "$repo/tests/dos/" -o "$run/TIMERUN.COM" "$repo/bench/time_run.asm"
nasm -f bin -i "$repo/tests/dos/" -o "$run/VIDEO.COM" "$repo/tests/dos/video_mode.asm"
nasm -f bin -o "$run/DIRECT.COM" "$repo/bench/direct_paint.asm"
cp "$host_build/sample/MXDRVR.COM" "$run/MXDRVR.COM"
# The default name, then Enter at every prompt: the driver file keeps its values.
printf '\r\n%.0s' $(seq 40) > "$run/IN.TXT"

# Each revision's sources, its product build and its own-work build: ADIn.COM and WORKn.COM.
names=()
n=0
for revision in "$@"; do
  n=$((n + 1))
  if [[ $revision == . ]]; then
    source_dir=$repo
  else
    source_dir=$work/source$n
    mkdir -p "$source_dir"
    git -C "$repo" archive "$revision" | tar -x -C "$source_dir"
  fi
  bash "$source_dir/dos/build.sh" "$work/dos$n" >/dev/null
  cmake -S "$repo/bench/own_work_dos" -B "$work/work$n" -DSOURCE_DIR="$source_dir" >/dev/null
  cmake --build "$work/work$n" >/dev/null
  cp "$work/dos$n/ADIINST.COM" "$run/ADI$n.COM"
  cp "$work/work$n/ADIWORK.COM" "$run/WORK$n.COM"
  names+=("$revision")
done

runs=9
# Each timed run on a cleared screen; the checks first, on the screen VIDEO.COM clears.
timed() {  # timed FILE COMMAND...
  for _ in $(seq $runs); do
    echo "cls"
    echo "TIMERUN.COM ${*:2}"
  done
  echo "ren TIME.TXT $1"
}
{
  echo "@echo off"
  for i in $(seq $n); do
    echo "ADI$i.COM < IN.TXT > PAINT$i.TXT"
    echo "VIDEO.COM 03"
    echo "ADI$i.COM < IN.TXT"
    echo "VIDEO.COM D"
    echo "ren VSCREEN.BIN SCREEN$i.BIN"
  done
  echo "copy PAINT1.TXT PAINT.TXT > NUL"
  echo "VIDEO.COM 03"
  echo "DIRECT.COM"
  echo "VIDEO.COM D"
  echo "ren VSCREEN.BIN DIRECT.BIN"
  echo "VIDEO.COM 03"
  timed DIRECT.TIM DIRECT.COM
  timed READONLY.TIM DIRECT.COM N
  for i in $(seq $n); do
    timed SCREEN$i.TIM "ADI$i.COM < IN.TXT"
    timed WORK$i.TIM "WORK$i.COM < IN.TXT"
  done
} | sed 's/$/\r/' > "$run/BENCH.BAT"

run_dosbox "$work" bench "$run" BENCH.BAT 280 core=normal cputype=386 "cycles=fixed 3000"

for times in DIRECT READONLY $(for i in $(seq $n); do echo "SCREEN$i WORK$i"; done); do
  [[ -f $run/$times.TIM ]] || { echo "paint_benchmark: no times (see $work)" >&2; exit 1; }
done
# The screen as "character, background" pairs and the cursor, from VIDEO.COM's dump.
cells() { od -An -v -tu1 "$1" | awk '{ for (i = 1; i <= NF; i++) b[n++] = $i }
  END { for (i = 2; i < n - 2; i += 2) print b[i], int(b[i + 1] / 16); print "cursor", b[n - 2], b[n - 1] }'; }
for i in $(seq $n); do
  cmp -s "$run/PAINT$i.TXT" "$run/PAINT.TXT" ||
    { echo "paint_benchmark: ${names[i - 1]} writes other text than ${names[0]}" >&2; exit 1; }
  cmp -s <(cells "$run/SCREEN$i.BIN") <(cells "$run/DIRECT.BIN") ||
    { echo "paint_benchmark: ${names[i - 1]} leaves another screen than DIRECT" >&2; exit 1; }
done

median() { tr -d '\r ' < "$run/$1" | grep . | sort -n | sed -n "$(( (runs + 1) / 2 ))p"; }
# Lines, characters and scrolls of the text: a row is full at 80 characters, and the screen
# scrolls at each line end or full row after the bottom row, from the top row on.
LC_ALL=C awk 'BEGIN { RS = "\r\n" } { lines++; chars += length($0); downs += int(length($0) / 80) + 1 }
  END { printf "%d %d %d\n", lines, chars, (downs > 24 ? downs - 24 : 0) }' "$run/PAINT.TXT" > "$work/text"
read -r lines chars scrolls < "$work/text"
direct=$(median DIRECT.TIM)
readonly_=$(median READONLY.TIM)
awk -v runs="$runs" -v lines="$lines" -v chars="$chars" -v scrolls="$scrolls" -v d="$direct" -v r="$readonly_" 'BEGIN {
  ms = 1193.182
  printf "dialogue of %d lines (%d characters, %d scrolls) at cycles=fixed 3000, median of %d runs:\n",
         lines, chars, scrolls, runs
  printf "  DIRECT.COM, the tight paint: %.1f ms (reading its text %.1f ms, painting %.1f ms)\n",
         d / ms, r / ms, (d - r) / ms
  printf "  %-14s %8s %10s %9s %9s %11s %14s\n", "build", "size", "on screen", "own work",
         "painting", "whole run", "painting"
  printf "  %-14s %8s %10s %9s %9s %11s %14s\n", "", "(bytes)", "(ms)", "(ms)", "(ms)",
         "/ DIRECT", "/ DIRECT'\''s"
}'
for i in $(seq $n); do
  awk -v name="${names[i - 1]}" -v size="$(wc -c < "$run/ADI$i.COM")" -v s="$(median "SCREEN$i.TIM")" \
      -v w="$(median "WORK$i.TIM")" -v d="$direct" -v r="$readonly_" 'BEGIN {
    ms = 1193.182
    printf "  %-14s %8d %10.1f %9.1f %9.1f %11.2f %14.2f\n", name, size, s / ms, w / ms,
           (s - w) / ms, s / d, (s - w) / (d - r)
  }'
done
