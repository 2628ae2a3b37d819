#!/usr/bin/env bash
# Builds the DOS programs ADIINST.COM, ADIINFO.COM, ADISET.COM and TGAINFO.COM and the distribution
# ADITOOLS.ZIP (scripts/make_zip.sh: the programs, the package description and README.TXT as
# DOS text, the three samples):
#   bash dos/build.sh [BUILD_DIR [HOST_BUILD_DIR]]   (default build-dos)
# The samples for the zip come from the host build given, or else from a small host tree of
# their own. Prints the size of each program against its goal.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-dos}
bash "$root/scripts/build_target.sh" dos "$out" '\.COM:'
out=$(cd "$out" && pwd)
samples=$(bash "$root/tools/sample_files.sh" "$out" ${2:+"$2"})

# The package description carries the version and the entered date of the one dating rule.
version=$(cat "$root/packaging/VERSION")
entered=$(bash "$root/scripts/source_date_epoch.sh" --day "$root")
sed -e "s/@VERSION@/$version/" -e "s/@ENTERED_DATE@/$entered/" "$root/dos/APPINFO.LSM.in" \
  > "$out/ADITOOLS.LSM"
bash "$root/scripts/make_zip.sh" "$out/ADITOOLS.ZIP" \
  --text APPINFO/ADITOOLS.LSM="$out/ADITOOLS.LSM" \
  BIN/ADIINST.COM="$out/ADIINST.COM" BIN/ADIINFO.COM="$out/ADIINFO.COM" \
  BIN/ADISET.COM="$out/ADISET.COM" BIN/TGAINFO.COM="$out/TGAINFO.COM" \
  --text DOC/ADITOOLS/README.TXT="$root/dos/README.TXT" \
  DOC/ADITOOLS/SUNSET.TGA="$samples/SUNSET.TGA" DOC/ADITOOLS/MXDRVR.COM="$samples/MXDRVR.COM" \
  DOC/ADITOOLS/SINGLE.COM="$samples/SINGLE.COM"
