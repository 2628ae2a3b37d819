#!/usr/bin/env bash
# The Windows programs under Wine: makes a private Wine prefix in a folder of its own, keeps one
# Wine server running for all the runs, runs the host tests built against the .exe files, and
# removes everything it made. HOME, TMPDIR and the XDG folders point into that folder, so that
# Wine writes nowhere else. Then the stack protector's guard (stack_guard_test.sh), a file held
# by another program without sharing (held_without_sharing_test.sh) and
# adiinstall.exe on Wine's console in tmux (console_test.sh).
#   run.sh HOST_BUILD_DIR
set -u
build=$(cd "$1" && pwd)

skip() {
  if [ "${CI:-}" = true ]; then echo "FAIL: $1"; exit 1; fi
  echo "SKIP: $1"; exit 77
}
wine=$(command -v wine64 || true)
[ -n "$wine" ] || [ ! -x /usr/lib/wine/wine64 ] || wine=/usr/lib/wine/wine64
[ -n "$wine" ] || skip "Wine is not installed (apt-get install wine64)"
wineserver=$(command -v wineserver || true)
[ -n "$wineserver" ] || wineserver=$(dirname "$(readlink -f "$wine")")/wineserver
[ -x "$wineserver" ] || skip "wineserver is not found beside $wine"
for program in adiinstall.exe adiinfo.exe adiset.exe tgainfo.exe; do
  [ -f "$build/windows/$program" ] ||
    skip "$build/windows/$program is missing (apt-get install g++-mingw-w64-x86-64, then build)"
done

work=$(mktemp -d)
export HOME=$work/home TMPDIR=$work/tmp WINEPREFIX=$work/prefix
export XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run
# Names on this side are UTF-8, and Wine takes them so under a UTF-8 locale.
export LC_ALL=C.UTF-8 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME" "$TMPDIR" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# Every Wine process of the tests starts with the address space laid out without randomization.
# With it, Wine's start-up now and then finds the place of its shared user data page taken
# ("failed to map the shared user data: c0000018", shown only with WINEDEBUG=err+all): the
# Windows process never runs, and wine64 ends with exit code 1 and no output. A test then saw
# empty output and exit code 1 from a program that did nothing wrong.
printf '#!/bin/sh\nexec setarch -R "%s" "$@"\n' "$wine" > "$work/wine"
chmod +x "$work/wine"
wine=$work/wine
export WINE=$wine
finish() {
  "$wineserver" -k 2>/dev/null
  "$wineserver" -w 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

started=$(date +%s%N)
"$wine" wineboot -i >/dev/null 2>&1 || { echo "FAIL: wineboot could not make the prefix"; exit 1; }
"$wineserver" -w
"$wineserver" -p
echo "-- Wine prefix made in $(( ($(date +%s%N) - started) / 1000000 )) ms"

failed=0
for test in windows_transcript_test windows_tgainfo_test windows_adiinfo_test windows_adiset_test; do
  started=$(date +%s%N)
  "$build/tests/windows/$test" --gtest_brief=1 || failed=1
  echo "-- $test: $(( ($(date +%s%N) - started) / 1000000 )) ms"
done
started=$(date +%s%N)
bash "$(dirname "$0")/stack_guard_test.sh" || failed=1
echo "-- stack_guard_test.sh: $(( ($(date +%s%N) - started) / 1000000 )) ms"
started=$(date +%s%N)
bash "$(dirname "$0")/held_without_sharing_test.sh" "$build/windows" "$build/sample" || failed=1
echo "-- held_without_sharing_test.sh: $(( ($(date +%s%N) - started) / 1000000 )) ms"
started=$(date +%s%N)
if command -v tmux >/dev/null; then
  bash "$(dirname "$0")/console_test.sh" "$build/windows/adiinstall.exe" "$build/sample/MXDRVR.COM" \
    "$build/windows/tgainfo.exe" || failed=1
  echo "-- console_test.sh: $(( ($(date +%s%N) - started) / 1000000 )) ms"
elif [ "${CI:-}" = true ]; then
  echo "FAIL: tmux is missing for the console test"; failed=1
else
  echo "SKIP: the console test needs tmux"
fi
exit $failed
