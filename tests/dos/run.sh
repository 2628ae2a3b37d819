#!/usr/bin/env bash
# DOSBox tests of the DOS programs: bash tests/dos/run.sh HOST_BUILD_DIR
# Builds the .COM files in HOST_BUILD_DIR/dos, assembles the test helpers, writes each session's
# cases with the host tool dos_cases (built in the host tree), runs the sessions in headless
# DOSBox side by side and checks what they left. Exit code 0 when every case passed, 77 when
# DOSBox or nasm is missing (a failure instead when CI=true).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
host_build=$(cd "${1:?usage: run.sh HOST_BUILD_DIR}" && pwd)
here=$repo/tests/dos
source "$here/headless_dosbox.sh"

missing=()
for tool in dosbox nasm objcopy timeout; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if ((${#missing[@]} > 0)); then
  if [[ "${CI:-}" == true ]]; then
    echo "FAIL: the DOS tests need ${missing[*]}, which CI must install"
    exit 1
  fi
  echo "SKIPPED: the DOS tests need ${missing[*]}"
  exit 77
fi

cases_tool=$host_build/tests/dos/dos_cases
if [[ ! -x $cases_tool ]]; then
  echo "FAIL: $cases_tool is missing; build the host tree first"
  exit 1
fi

started=$(date +%s%N)

dos_build=$host_build/dos
bash "$repo/dos/build.sh" "$dos_build" "$host_build" || { echo "FAIL: the DOS build failed"; exit 1; }

work=$host_build/dos-tests
rm -rf "$work"
mkdir -p "$work/helpers"
nasm -f bin -i "$here/" -o "$work/helpers/TESTRUN.COM" "$here/test_run.asm"
nasm -f bin -i "$here/" -o "$work/helpers/DUMPRES.COM" "$here/dump_resident.asm"
nasm -f bin -i "$here/" -o "$work/helpers/HOLE.COM" "$here/memory_hole.asm"
nasm -f bin -i "$here/" -o "$work/helpers/VIDEO.COM" "$here/video_mode.asm"
nasm -f bin -i "$here/" -o "$work/helpers/SHADOW.COM" "$here/shadow_screen.asm"

# prepare_session NAME: the session's folder with the programs, helpers, cases and drivers.
prepare_session() {
  local folder=$work/$1
  mkdir -p "$folder"
  cp "$dos_build/ADIINST.COM" "$dos_build/ADIINFO.COM" "$dos_build/ADISET.COM" "$dos_build/TGAINFO.COM" "$work/helpers/TESTRUN.COM" "$work/helpers/DUMPRES.COM" "$work/helpers/HOLE.COM" "$work/helpers/VIDEO.COM" \
    "$work/helpers/SHADOW.COM" "$folder/"
  cp "$host_build/sample/MXDRVR.COM" "$folder/"
  # The sample session runs the walkthrough from the unpacked distribution.
  if [[ $1 == sample ]]; then (cd "$folder" && cmake -E tar xf "$dos_build/ADITOOLS.ZIP"); fi
  "$cases_tool" prepare "$1" "$folder"
  local image
  for image in "$folder"/*/*.IMG; do
    [[ -e $image ]] || continue
    nasm -f bin -DIMAGE="\"$image\"" -o "${image%.IMG}.COM" "$here/resident_driver.asm"
    cp "${image%.IMG}.COM" "${image%.IMG}.ORG"
  done
}

sessions=(resident transcripts tgainfo adiinfo adiset sample memory editing video guards)
for session in "${sessions[@]}"; do prepare_session "$session"; done
for session in "${sessions[@]}"; do run_dosbox "$work" "$session" "$work/$session" SESSION.BAT 90 & done
wait

status=0
for session in "${sessions[@]}"; do
  if [[ ! -f $work/$session/DONE.TXT ]]; then
    echo "FAIL: DOSBox session $session did not finish (see $work/$session.log)"
    status=1
  fi
  "$cases_tool" check "$session" "$work/$session" || status=1
done

elapsed_ms=$((($(date +%s%N) - started) / 1000000))
printf 'DOSBox sessions: %d, wall time %d.%03d s\n' "${#sessions[@]}" $((elapsed_ms / 1000)) $((elapsed_ms % 1000))
exit $status
