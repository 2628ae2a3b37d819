#!/usr/bin/env bash
# Prints the folder that holds the samples SUNSET.TGA, MXDRVR.COM and SINGLE.COM, for the distributions of
# the cross builds: bash tools/sample_files.sh BUILD_DIR [HOST_BUILD_DIR]. The samples come from
# the host build given, or else from a small host tree BUILD_DIR/host-tools built for them.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?usage: sample_files.sh BUILD_DIR [HOST_BUILD_DIR]}
if [ $# -ge 2 ]; then
  samples=$(cd "$2" && pwd)/sample
else
  cmake -S "$root" -B "$out/host-tools" -DBUILD_TESTING=OFF >/dev/null
  log=$(cmake --build "$out/host-tools" --target samples 2>&1) || { echo "$log" >&2; exit 1; }
  samples=$(cd "$out/host-tools" && pwd)/sample
fi
for sample in SUNSET.TGA MXDRVR.COM SINGLE.COM; do
  [ -f "$samples/$sample" ] || { echo "sample_files.sh: $samples/$sample is missing" >&2; exit 1; }
done
echo "$samples"
