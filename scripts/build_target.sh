#!/usr/bin/env bash
# Configures and builds the project for one target with its toolchain file, for dos/build.sh
# and windows/build.sh: bash scripts/build_target.sh TARGET BUILD_DIR. Prints the build's
# warnings and the lines that match PATTERN (the sizes), given as a third argument.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?usage: build_target.sh TARGET BUILD_DIR [PATTERN]}
out=${2:?usage: build_target.sh TARGET BUILD_DIR [PATTERN]}
# A tree configured from another source folder (the layout of an earlier version) is configured
# afresh.
home=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$out/CMakeCache.txt" 2>/dev/null || true)
if [ -n "$home" ] && [ "$home" != "$root" ]; then rm -rf "$out"; fi
cmake -S "$root" -B "$out" -DCMAKE_TOOLCHAIN_FILE="$root/platform/$target/toolchain.cmake" >/dev/null
log=$(cmake --build "$out" 2>&1) || { echo "$log"; exit 1; }
echo "$log" | grep -E "${3:-[Ww]arning}|[Ww]arning" || true
