#!/usr/bin/env bash
# Compiles the program cores (adiinstall's two libraries, adiinfo's, adiset's and tgainfo's)
# alone as the DOS build does (16-bit, freestanding, no library), with warnings as errors, so that nothing
# that needs a hosted library slips into them:
# check_freestanding.sh [BUILD_DIR]. The cores' file lists and the DOS flags come from the DOS
# build itself.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-}
if [ -z "$out" ]; then
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
fi
cmake -S "$root" -B "$out" -DCMAKE_TOOLCHAIN_FILE="$root/platform/dos/toolchain.cmake" \
  -DCMAKE_CXX_FLAGS=-Werror >/dev/null
cmake --build "$out" --target adiinstall_image adiinstall_core adiinfo_core adiset_core tgainfo_core \
  -j "$(nproc)" >/dev/null
count=$(find "$out" -name '*.cpp.obj' \( -path '*_core.dir*' -o -path '*_image.dir*' \) | wc -l)
echo "freestanding: $count core files compile"
[ "$count" -gt 0 ]
