#!/usr/bin/env bash
# Builds the Windows console programs adiinstall.exe, adiinfo.exe, adiset.exe and tgainfo.exe with MinGW-w64
# (the one CMake project configured with the Windows toolchain file), and beside them the zip
# aditools-win64.zip with the three, README.TXT (CR LF) and the three samples:
#   bash windows/build.sh [BUILD_DIR [HOST_BUILD_DIR]]   (default build-windows)
# The samples come from the host build given, or else from a small host tree of their own.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-windows}
bash "$root/scripts/build_target.sh" windows "$out"
out=$(cd "$out" && pwd)
samples=$(bash "$root/tools/sample_files.sh" "$out" ${2:+"$2"})

stage=$out/distribution
rm -rf "$stage"
mkdir -p "$stage"
sed 's/\r$//; s/$/\r/' "$root/windows/README.TXT" > "$stage/README.TXT"
cp "$out/adiinstall.exe" "$out/adiinfo.exe" "$out/adiset.exe" "$out/tgainfo.exe" "$samples/MXDRVR.COM" \
  "$samples/SINGLE.COM" "$samples/SUNSET.TGA" "$stage/"
files=(adiinstall.exe adiinfo.exe adiset.exe tgainfo.exe README.TXT MXDRVR.COM SINGLE.COM SUNSET.TGA)
# Every entry gets noon (UTC) of the day of the one dating rule (scripts/source_date_epoch.sh) as
# its times, as in the DOS zip, so that two builds of one commit give the same zip.
day=$(date -u -d "@$(bash "$root/scripts/source_date_epoch.sh" "$root")" +%Y-%m-%d)
rm -f "$out/aditools-win64.zip.new"
(cd "$stage" && TZ=UTC SOURCE_DATE_EPOCH=$(date -u -d "$day 12:00:00" +%s) \
  cmake -E tar cf "$out/aditools-win64.zip.new" --format=zip -- "${files[@]}")
mv "$out/aditools-win64.zip.new" "$out/aditools-win64.zip"
echo "-- adiinstall.exe: $(wc -c < "$out/adiinstall.exe") bytes, adiinfo.exe: $(wc -c < "$out/adiinfo.exe") bytes, tgainfo.exe: $(wc -c < "$out/tgainfo.exe") bytes"
echo "-- aditools-win64.zip: $(wc -c < "$out/aditools-win64.zip") bytes (${#files[@]} files)"
