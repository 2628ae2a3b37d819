#!/usr/bin/env bash
# Builds everything and starts adiinstall in a scratch folder holding the sample driver
# MXDRVR.COM, so that the installer can be tried at once.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
echo "Installing what the build needs (if anything is missing) and building into build/;"
echo "on a fresh machine this takes a few minutes."
bash "$root/scripts/setup.sh" build
# The tests are left out, as they need more packages; scripts/test.sh turns them on again.
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build" -j "$(nproc)" >/dev/null
scratch=$(mktemp -d)
cp "$root/build/sample/MXDRVR.COM" "$scratch/"
echo "Working in $scratch on a copy of the sample driver MXDRVR.COM."
echo "Press Enter at a prompt to keep its value, or type a new one."
cd "$scratch"
set +e
"$root/build/adiinstall/adiinstall"
code=$?
echo "(exit code $code; the edited driver is $scratch/MXDRVR.COM)"
echo "To run the program again on the same copy: cd $scratch && $root/build/adiinstall/adiinstall"
exit $code
