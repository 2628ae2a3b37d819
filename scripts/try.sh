#!/usr/bin/env bash
# Builds everything and starts adiinstall in a scratch folder holding the sample driver
# MXDRVR.COM, so that the installer can be tried at once. The folder's name is printed at the end.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$(nproc)" >/dev/null
scratch=$(mktemp -d)
cp "$root/build/sample/MXDRVR.COM" "$scratch/"
cd "$scratch"
set +e
"$root/build/adiinstall/adiinstall"
code=$?
echo "(exit code $code; the driver file is $scratch/MXDRVR.COM)"
exit $code
