#!/usr/bin/env bash
# Assembles tools/sample_driver.asm and writes its bytes as tools/sample_driver_code.cpp, the
# source the driver builder takes the sample driver's code from (so building needs no nasm).
# Run it after changing the assembly; the test sample_driver_code checks the two agree.
set -euo pipefail
tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
code=$(mktemp)
trap 'rm -f "$code"' EXIT
nasm -f bin -o "$code" "$tools/sample_driver.asm"
{
  echo "// The sample driver's install code as assembled from tools/sample_driver.asm; written by"
  echo "// tools/embed_sample_driver.sh, not by hand."
  echo '#include "sample_driver_code.h"'
  echo
  echo "namespace tools {"
  echo
  echo "const std::uint8_t kSampleDriverCode[] = {"
  od -An -v -tx1 -w12 "$code" | awk '{ line = " "; for (i = 1; i <= NF; ++i) line = line " 0x" $i ","; print line }'
  echo "};"
  echo "const std::size_t kSampleDriverCodeSize = sizeof kSampleDriverCode;"
  echo
  echo "}  // namespace tools"
} > "$tools/sample_driver_code.cpp"
