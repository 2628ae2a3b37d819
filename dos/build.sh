#!/usr/bin/env bash
# Builds the DOS programs ADIINST.COM, ADIINFO.COM and TGAINFO.COM and the distribution
# ADITOOLS.ZIP:
#   bash dos/build.sh [BUILD_DIR [HOST_BUILD_DIR]]   (default build-dos)
# The programs come from the one CMake project configured with the DOS toolchain file; the
# samples for the zip from the host build given, or else from a small host tree of their own.
# Prints the size of each program against its goal.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-dos}
# A tree configured from another source folder (the layout of an earlier version) is configured
# afresh.
home=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$out/CMakeCache.txt" 2>/dev/null || true)
if [ -n "$home" ] && [ "$home" != "$root" ]; then rm -rf "$out"; fi
cmake -S "$root" -B "$out" -DCMAKE_TOOLCHAIN_FILE="$root/platform/dos/toolchain.cmake" >/dev/null
log=$(cmake --build "$out" 2>&1) || { echo "$log"; exit 1; }
echo "$log" | grep -E '\.COM:|[Ww]arning' || true
bash "$root/dos/make_distribution.sh" "$out" ${2:+"$2"}
