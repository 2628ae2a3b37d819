#!/usr/bin/env bash
# A driver file that another Windows program holds without sharing it, under Wine: adiinfo.exe
# names it as in use, exit code 1, and reports the other names; adiinstall.exe stops at the name
# prompt with its own message; tgainfo.exe cannot open an image so held. The holder is a probe
# (hold_file_probe.cpp) built here with MinGW-w64.
# run.sh calls it with the Wine environment set:   held_without_sharing_test.sh WINDOWS_BUILD_DIR SAMPLE_DIR
set -u
repo=$(cd "$(dirname "$0")/../.." && pwd)
source "$repo/tests/checks.sh"
programs=$1
sample=$2
probe=$TMPDIR/hold_file_probe.exe
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! x86_64-w64-mingw32-g++ -O2 -static -o "$probe" "$repo/tests/windows/hold_file_probe.cpp"; then
  not_ok "the probe builds"
  finish
fi
cp "$sample/MXDRVR.COM" "$sample/SINGLE.COM" "$sample/SUNSET.TGA" "$work/"
cd "$work" || exit 1

for held in MXDRVR.COM SUNSET.TGA; do
  coproc HOLDER { "$WINE" "$probe" "$held"; }
  read -r -t 20 line <&"${HOLDER[0]}"
  if [[ ${line%$'\r'} != held ]]; then
    not_ok "the probe holds $held (it wrote '$line')"
    continue
  fi
  if [[ $held == MXDRVR.COM ]]; then
    "$WINE" "$programs/adiinfo.exe" MXDRVR.COM SINGLE.COM > out.txt
    code=$?
    report=$(tr -d '\r' < out.txt)
    if [[ $code == 1 && $report == "MXDRVR.COM: is in use by another program"$'\n\n'"SINGLE.COM: single-mode driver"* ]]; then
      ok "adiinfo names the held driver as in use and reports the next name"
    else
      not_ok "adiinfo: exit code $code, report '${report:0:120}'"
    fi
    printf '\n' | "$WINE" "$programs/adiinstall.exe" > out.txt
    code=$?
    screen=$(tr -d '\r' < out.txt)
    if [[ $code == 1 && $screen == *"[MXDRVR.COM]:"$'\n'"File MXDRVR.COM is in use by another program." ]]; then
      ok "adiinstall stops at the name prompt"
    else
      not_ok "adiinstall: exit code $code, screen ends '${screen: -120}'"
    fi
  else
    "$WINE" "$programs/tgainfo.exe" SUNSET.TGA > out.txt
    code=$?
    report=$(tr -d '\r' < out.txt)
    if [[ $code == 1 && $report == "Error: cannot open file SUNSET.TGA" ]]; then
      ok "tgainfo cannot open the held image"
    else
      not_ok "tgainfo: exit code $code, report '$report'"
    fi
  fi
  echo >&"${HOLDER[1]}"
  wait "$HOLDER_PID"
done
cmp -s "$sample/MXDRVR.COM" MXDRVR.COM && ok "the driver is unchanged" || not_ok "the driver changed"
finish
