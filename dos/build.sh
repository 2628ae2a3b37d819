#!/usr/bin/env bash
# Builds the DOS programs ADIINST.COM and TGAINFO.COM: bash dos/build.sh [BUILD_DIR]
# (default build-dos). Prints the size of each against its goal.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-dos}
cmake -S "$root/dos" -B "$out" >/dev/null
log=$(cmake --build "$out" 2>&1) || { echo "$log"; exit 1; }
echo "$log" | grep -E '\.COM:|[Ww]arning' || true
