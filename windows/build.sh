#!/usr/bin/env bash
# Builds the Windows console programs adiinstall.exe, adiinfo.exe, adiset.exe and tgainfo.exe
# with MinGW-w64 (the one CMake project configured with the Windows toolchain file), and beside
# them the zip aditools-win64.zip (scripts/make_zip.sh) with the four, README.TXT (CR LF) and the
# three samples:
#   bash windows/build.sh [BUILD_DIR [HOST_BUILD_DIR]]   (default build-windows)
# The samples come from the host build given, or else from a small host tree of their own.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-windows}
bash "$root/scripts/build_target.sh" windows "$out"
out=$(cd "$out" && pwd)
samples=$(bash "$root/tools/sample_files.sh" "$out" ${2:+"$2"})

echo "-- adiinstall.exe: $(wc -c < "$out/adiinstall.exe") bytes, adiinfo.exe: $(wc -c < "$out/adiinfo.exe") bytes, adiset.exe: $(wc -c < "$out/adiset.exe") bytes, tgainfo.exe: $(wc -c < "$out/tgainfo.exe") bytes"
bash "$root/scripts/make_zip.sh" "$out/aditools-win64.zip" \
  adiinstall.exe="$out/adiinstall.exe" adiinfo.exe="$out/adiinfo.exe" \
  adiset.exe="$out/adiset.exe" tgainfo.exe="$out/tgainfo.exe" --text README.TXT="$root/windows/README.TXT" \
  MXDRVR.COM="$samples/MXDRVR.COM" SINGLE.COM="$samples/SINGLE.COM" \
  SUNSET.TGA="$samples/SUNSET.TGA"
