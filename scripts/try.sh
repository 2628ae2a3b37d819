#!/usr/bin/env bash
# Builds everything and starts adiinstall in build/try on a fresh copy of the sample driver
# MXDRVR.COM, so that the installer can be tried at once.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
echo "Installing what the build needs (if anything is missing) and building into build/;"
echo "on a fresh machine this takes a few minutes."
bash "$root/scripts/setup.sh" build
# The tests are left out, as they need more packages; scripts/test.sh turns them on again.
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build" -j "$(nproc)" >/dev/null
try=$root/build/try
rm -rf "$try"
mkdir -p "$try"
cp "$root/build/sample/MXDRVR.COM" "$try/"
echo "Working in build/try on a copy of the sample driver MXDRVR.COM."
echo "Press Enter at a prompt to keep its value, or type a new one."
cd "$try"
set +e
"$root/build/adiinstall/adiinstall"
code=$?
set -e
if cmp -s "$try/MXDRVR.COM" "$root/build/sample/MXDRVR.COM"; then
  echo "(exit code $code; build/try/MXDRVR.COM is unchanged)"
else
  echo "(exit code $code; the edited driver is build/try/MXDRVR.COM)"
fi
echo "To run the program again on the same copy: cd build/try && ../adiinstall/adiinstall"
exit $code
