#!/usr/bin/env bash
# Makes the DOS distribution ADITOOLS.ZIP in a DOS build folder (dos/build.sh calls it after the
# programs): bash dos/make_distribution.sh DOS_BUILD_DIR [HOST_BUILD_DIR]. The samples come from
# the host build given, or else from a small host tree DOS_BUILD_DIR/host-tools; the text files
# get CR LF line ends.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(cd "${1:?usage: make_distribution.sh DOS_BUILD_DIR [HOST_BUILD_DIR]}" && pwd)

samples=$(bash "$root/tools/sample_files.sh" "$out" ${2:+"$2"})

# The package carries the installer's own version, as its banner shows it.
version=$(sed -n 's/.*Installation Program Ver \([^ "]*\).*/\1/p' "$root/adiinstall/program.cpp")
[ -n "$version" ] || { echo "make_distribution.sh: no version in adiinstall/program.cpp"; exit 1; }
# A given SOURCE_DATE_EPOCH fixes the date, so that a package build can be repeated exactly.
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  entered=$(date -u -d "@$SOURCE_DATE_EPOCH" +%Y-%m-%d)
else
  entered=$(date +%Y-%m-%d)
fi

stage=$out/distribution
rm -rf "$stage"
mkdir -p "$stage/APPINFO" "$stage/BIN" "$stage/DOC/ADITOOLS"
to_crlf() { sed 's/\r$//; s/$/\r/'; }
sed -e "s/@VERSION@/$version/" -e "s/@ENTERED_DATE@/$entered/" "$root/dos/APPINFO.LSM.in" \
  | to_crlf > "$stage/APPINFO/ADITOOLS.LSM"
to_crlf < "$root/dos/README.TXT" > "$stage/DOC/ADITOOLS/README.TXT"
cp "$out/ADIINST.COM" "$out/TGAINFO.COM" "$stage/BIN/"
cp "$samples/SUNSET.TGA" "$samples/MXDRVR.COM" "$stage/DOC/ADITOOLS/"

# Every entry gets the entered date as its time, so one day's builds of the same files give the
# same zip.
files=(APPINFO/ADITOOLS.LSM BIN/ADIINST.COM BIN/TGAINFO.COM
       DOC/ADITOOLS/README.TXT DOC/ADITOOLS/SUNSET.TGA DOC/ADITOOLS/MXDRVR.COM)
rm -f "$out/ADITOOLS.ZIP.new"
(cd "$stage" && cmake -E tar cf "$out/ADITOOLS.ZIP.new" --format=zip --mtime="$entered 12:00:00" \
  -- "${files[@]}")
mv "$out/ADITOOLS.ZIP.new" "$out/ADITOOLS.ZIP"
echo "-- ADITOOLS.ZIP: $(wc -c < "$out/ADITOOLS.ZIP") bytes (${#files[@]} files)"
