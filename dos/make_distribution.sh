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
# The date is the one rule's (scripts/source_date_epoch.sh), taken in UTC.
epoch=$(bash "$root/scripts/source_date_epoch.sh" "$root")
entered=$(date -u -d "@$epoch" +%Y-%m-%d)

stage=$out/distribution
rm -rf "$stage"
mkdir -p "$stage/APPINFO" "$stage/BIN" "$stage/DOC/ADITOOLS"
to_crlf() { sed 's/\r$//; s/$/\r/'; }
sed -e "s/@VERSION@/$version/" -e "s/@ENTERED_DATE@/$entered/" "$root/dos/APPINFO.LSM.in" \
  | to_crlf > "$stage/APPINFO/ADITOOLS.LSM"
to_crlf < "$root/dos/README.TXT" > "$stage/DOC/ADITOOLS/README.TXT"
cp "$out/ADIINST.COM" "$out/ADIINFO.COM" "$out/ADISET.COM" "$out/TGAINFO.COM" "$stage/BIN/"
cp "$samples/SUNSET.TGA" "$samples/MXDRVR.COM" "$samples/SINGLE.COM" "$stage/DOC/ADITOOLS/"

# Every entry gets noon of the entered date as its times (modified, accessed, created: cmake -E
# tar sets all three from SOURCE_DATE_EPOCH), in UTC, so that builds of the same files give the
# same zip.
files=(APPINFO/ADITOOLS.LSM BIN/ADIINST.COM BIN/ADIINFO.COM BIN/ADISET.COM BIN/TGAINFO.COM
       DOC/ADITOOLS/README.TXT DOC/ADITOOLS/SUNSET.TGA DOC/ADITOOLS/MXDRVR.COM
       DOC/ADITOOLS/SINGLE.COM)
rm -f "$out/ADITOOLS.ZIP.new"
(cd "$stage" && TZ=UTC SOURCE_DATE_EPOCH=$(date -u -d "$entered 12:00:00" +%s) \
  cmake -E tar cf "$out/ADITOOLS.ZIP.new" --format=zip -- "${files[@]}")
mv "$out/ADITOOLS.ZIP.new" "$out/ADITOOLS.ZIP"
echo "-- ADITOOLS.ZIP: $(wc -c < "$out/ADITOOLS.ZIP") bytes (${#files[@]} files)"
