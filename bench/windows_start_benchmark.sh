#!/usr/bin/env bash
# What starting the Windows programs costs under Wine: each .exe against a floor program that
# does the same work with KERNEL32 alone (bench/windows_floor_tgainfo.c: open the image, read its
# 18 header bytes, write the same report; bench/windows_floor_adiinstall.c: read the same
# answers, read and write the driver's 4096 bytes, write the same output). One private Wine
# prefix and one Wine server for every run; hyperfine times the commands of a program in many
# short rounds, each round with the floor and the .exe files together, so that a drift of the
# machine's load falls on all of them alike; the ratio is each .exe's median over the floor's
# median of the same round. Printed: the median of the rounds' ratios, their middle half (first
# to third quartile) and the median of all runs.
#
#   bench/windows_start_benchmark.sh [HOST_BUILD_DIR] [BEFORE_DIR]
#
# HOST_BUILD_DIR (default: build) is a host tree, configured and built here as far as the samples
# need; the .exe files are built from this checkout with windows/build.sh into
# HOST_BUILD_DIR/windows-start. BEFORE_DIR, if given, holds an adiinstall.exe and a tgainfo.exe of
# another state, timed as "before" in the same rounds. ROUNDS (default 20) and RUNS (runs of each
# command in a round, default 10) may be set in the environment. Needs MinGW-w64, wine64,
# hyperfine and jq.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
host=$(realpath -m "${1:-build}")
before=${2:+$(realpath "$2")}
rounds=${ROUNDS:-20}
runs=${RUNS:-10}

for tool in x86_64-w64-mingw32-gcc x86_64-w64-mingw32-objdump hyperfine jq; do
  command -v "$tool" >/dev/null || { echo "windows_start_benchmark: $tool is not installed" >&2; exit 2; }
done
wine=$(command -v wine64 || true)
[ -n "$wine" ] || [ ! -x /usr/lib/wine/wine64 ] || wine=/usr/lib/wine/wine64
[ -n "$wine" ] || { echo "windows_start_benchmark: wine64 is not installed" >&2; exit 2; }
wineserver=$(command -v wineserver || true)
[ -n "$wineserver" ] || wineserver=$(dirname "$(readlink -f "$wine")")/wineserver

cmake -S "$root" -B "$host" >/dev/null
cmake --build "$host" --target samples -j6 >/dev/null
bash "$root/windows/build.sh" "$host/windows-start" "$host" >&2
after=$host/windows-start

work=$(mktemp -d)
export HOME=$work/home TMPDIR=$work/tmp WINEPREFIX=$work/prefix
export XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run
export LC_ALL=C.UTF-8 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME" "$TMPDIR" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
finish() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
"$wine" wineboot -i >/dev/null 2>&1
"$wineserver" -w
"$wineserver" -p

cd "$work"
cp "$host/sample/SUNSET.TGA" SUNSET.TGA
cp "$host/sample/MXDRVR.COM" original.com
# The name kept, the vector set to 61, every other value kept: 28 answers.
{ printf '\n61\n'; for _ in $(seq 1 26); do printf '\n'; done; } > answers

# A floor writes the very bytes its program wrote, compiled in as floor_report.h.
floor() {
  local program=$1
  mkdir -p "floor-$program"
  { echo "static const unsigned char floorReport[] = {"
    od -An -v -tx1 "$program.out" | sed 's/ *\([0-9a-f][0-9a-f]\)/0x\1,/g'
    echo "};"; } > "floor-$program/floor_report.h"
  x86_64-w64-mingw32-gcc -std=c11 -O2 -Wall -Wextra -ffreestanding -fno-stack-protector \
    -mno-stack-arg-probe -nostdlib -Wl,-e,floorStart -Wl,--subsystem,console \
    -I "floor-$program" -o "floor-$program.exe" "$root/bench/windows_floor_$program.c" -lkernel32
}
cp original.com MXDRVR.COM
"$wine" "$after/adiinstall.exe" < answers > adiinstall.out
"$wine" "$after/tgainfo.exe" SUNSET.TGA > tgainfo.out
floor adiinstall
floor tgainfo

# Like with like: every program of a row writes the same bytes and leaves the same driver file.
names=(floor after)
folders=("$work" "$after")
if [ -n "$before" ]; then names+=(before); folders+=("$before"); fi
exe() { if [ "$2" = floor ]; then echo "$work/floor-$1.exe"; else echo "${folders[$3]}/$1.exe"; fi; }
cp original.com MXDRVR.COM
"$wine" "$after/adiinstall.exe" < answers > /dev/null
cp MXDRVR.COM expected.com
for i in "${!names[@]}"; do
  cp original.com MXDRVR.COM
  "$wine" "$(exe adiinstall "${names[i]}" "$i")" < answers > check.out
  driver=expected.com
  [ "${names[i]}" != floor ] || driver=original.com  # the floor writes back the bytes it read
  cmp -s check.out adiinstall.out && cmp -s MXDRVR.COM $driver ||
    { echo "windows_start_benchmark: adiinstall, ${names[i]}: other output or driver file" >&2; exit 1; }
  "$wine" "$(exe tgainfo "${names[i]}" "$i")" SUNSET.TGA > check.out
  cmp -s check.out tgainfo.out ||
    { echo "windows_start_benchmark: tgainfo, ${names[i]}: other output" >&2; exit 1; }
done

echo "Machine: $(nproc) cores, $(uname -sr); $(hyperfine --version); $("$wine" --version)"
echo "Rounds: $rounds, each with $runs runs of every command after 3 warm-up runs"
for program in tgainfo adiinstall; do
  echo
  echo "$program imports:"
  for i in "${!names[@]}"; do
    echo "  ${names[i]}: $(x86_64-w64-mingw32-objdump -p "$(exe $program "${names[i]}" "$i")" |
                           sed -n 's/^\tDLL Name: //p' | sort -f | tr '\n' ' ')"
  done
  : > "$program.medians"
  for round in $(seq 1 "$rounds"); do
    commands=()
    for i in "${!names[@]}"; do
      if [ $program = tgainfo ]; then
        commands+=(--command-name "${names[i]}" "$wine $(exe tgainfo "${names[i]}" "$i") SUNSET.TGA")
      else
        commands+=(--command-name "${names[i]}" --prepare "cp original.com MXDRVR.COM"
                   "$wine $(exe adiinstall "${names[i]}" "$i") < answers > out")
      fi
    done
    shell=(-N)
    [ $program = tgainfo ] || shell=()
    hyperfine "${shell[@]}" --warmup 3 --runs "$runs" --style none --export-json round.json \
      "${commands[@]}" > /dev/null
    jq -r '.results[] | "\(.command) \(.median) \(.times | map(tostring) | join(","))"' round.json |
      sed "s/^/$round /" >> "$program.medians"
  done
  echo
  echo "| $program | median of the rounds' ratios to the floor | middle half of the rounds' ratios | median of all runs |"
  echo "| --- | ---: | ---: | ---: |"
  for name in "${names[@]}"; do
    awk -v name="$name" '
      $2 == "floor" { floor[$1] = $3 }
      $2 == name { own[$1] = $3; times = times (times == "" ? "" : ",") $4 }
      # The value at fraction q of the sorted values (interpolated), so q = 0.5 is the median.
      function quantile(values, count, q,   i, j, t, at) {
        for (i = 2; i <= count; ++i) for (j = i; j > 1 && values[j - 1] > values[j]; --j) {
          t = values[j]; values[j] = values[j - 1]; values[j - 1] = t
        }
        at = 1 + q * (count - 1)
        return values[int(at)] + (at - int(at)) * (values[int(at) + 1] - values[int(at)])
      }
      END {
        count = 0
        for (round in own) ratios[++count] = own[round] / floor[round]
        n = split(times, all, ",")
        printf "| %s | %.3f | %.3f to %.3f | %.1f ms |\n", name, quantile(ratios, count, 0.5),
               quantile(ratios, count, 0.25), quantile(ratios, count, 0.75), 1000 * quantile(all, n, 0.5)
      }' "$program.medians"
  done
done
