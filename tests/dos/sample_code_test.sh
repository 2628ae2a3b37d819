#!/usr/bin/env bash
# The sample driver's install code that the build embeds is tools/sample_driver.asm as nasm
# assembles it: bash tests/dos/sample_code_test.sh MAKE_SAMPLE_DRIVER. Compares the sample file's
# bytes from offset 4096 on with the assembled code. Exit code 77 when nasm is missing (a
# failure instead when CI=true).
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
make_sample=${1:?usage: sample_code_test.sh MAKE_SAMPLE_DRIVER}

if ! command -v nasm >/dev/null 2>&1; then
  if [[ "${CI:-}" == true ]]; then
    echo "FAIL: the sample code check needs nasm, which CI must install"
    exit 1
  fi
  echo "SKIPPED: the sample code check needs nasm"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
nasm -f bin -o "$work/code.bin" "$repo/tools/sample_driver.asm"
"$make_sample" multi "$work/MXDRVR.COM"
tail -c +4097 "$work/MXDRVR.COM" > "$work/embedded.bin"
if ! cmp "$work/code.bin" "$work/embedded.bin"; then
  echo "FAIL: the embedded code ($(stat -c %s "$work/embedded.bin") bytes) is not what" \
       "tools/sample_driver.asm assembles to ($(stat -c %s "$work/code.bin") bytes);" \
       "run bash tools/embed_sample_driver.sh"
  exit 1
fi
echo "PASS: the sample's $(stat -c %s "$work/code.bin") bytes of code from offset 4096 match tools/sample_driver.asm"
