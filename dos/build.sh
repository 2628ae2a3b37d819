#!/usr/bin/env bash
# Builds the DOS programs ADIINST.COM and TGAINFO.COM: bash dos/build.sh [BUILD_DIR]
# (default build-dos). Prints the size of each against its goal.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-dos}
# A tree configured before the toolchain file moved to platform/dos/ is configured afresh.
toolchain=$(sed -n 's/^CMAKE_TOOLCHAIN_FILE:[A-Z]*=//p' "$out/CMakeCache.txt" 2>/dev/null || true)
if [ -n "$toolchain" ] && [ ! -f "$toolchain" ]; then rm -rf "$out"; fi
cmake -S "$root/dos" -B "$out" >/dev/null
log=$(cmake --build "$out" 2>&1) || { echo "$log"; exit 1; }
echo "$log" | grep -E '\.COM:|[Ww]arning' || true
# Then the distribution zip beside the programs; a host build given as the second argument
# supplies its samples.
bash "$root/dos/make_distribution.sh" "$out" ${2:+"$2"}
