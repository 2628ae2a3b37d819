#!/usr/bin/env bash
# The DOS programs on a real DOS kernel: FreeDOS booted from a diskette under QEMU.
#   bash tests/freedos/run.sh HOST_BUILD_DIR
# The boot diskette is $FREEDOS_IMAGE (never written: each boot works on a copy). Each boot puts
# a session's folder on a hard disk image of its own (drive C:, as DOSBox mounts the session
# folder), runs its SESSION.BAT from the diskette's AUTOEXEC.BAT, ends the machine through the
# isa-debug-exit device and copies C: back for the checks. The sessions:
#   kernel       what only a real kernel shows: ERRORLEVEL, a read-only file, a save onto a
#                write-protected drive B:, input from NUL, the sample driver resident
#                (freedos_cases);
#   typed        keys typed through QEMU's monitor while the program waits, screens read from
#                video memory (freedos_cases type drives the monitor);
#   resident, tgainfo, adiinfo, adiset, editing
#                the DOSBox sessions of tests/dos, unchanged (dos_cases);
#   guards-c     the DOSBox guards session's cases on drive C: (the driver rewritten while
#                ADIINST waits, names beyond 8.3), without those on drives DOSBox mounts.
# Exit code 0 when every case passed; 77 when the image, QEMU, mtools or nasm is missing (a
# failure instead when CI=true).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
host_build=$(cd "${1:?usage: run.sh HOST_BUILD_DIR}" && pwd)
here=$repo/tests/freedos

skip() {
  if [[ "${CI:-}" == true ]]; then echo "FAIL: $1"; exit 1; fi
  echo "SKIPPED: $1"
  exit 77
}
missing=()
for tool in qemu-system-i386 mcopy mformat mpartition mattrib nasm timeout; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
((${#missing[@]} == 0)) ||
  skip "the FreeDOS tests need ${missing[*]} (apt-get install qemu-system-x86 mtools nasm)"
[[ -n "${FREEDOS_IMAGE:-}" ]] ||
  skip "FREEDOS_IMAGE does not name a FreeDOS boot diskette (see docs/developers.md, Tests)"
[[ -f $FREEDOS_IMAGE ]] || skip "FREEDOS_IMAGE names $FREEDOS_IMAGE, which does not exist"

dos_build=$host_build/dos
for program in ADIINST.COM ADIINFO.COM ADISET.COM TGAINFO.COM; do
  [[ -f $dos_build/$program ]] || skip "$dos_build/$program is missing (the host build makes it)"
done
for tool in "$host_build/tests/dos/dos_cases" "$host_build/tests/freedos/freedos_cases"; do
  [[ -x $tool ]] || { echo "FAIL: $tool is missing; build the host tree first"; exit 1; }
done
dos_cases=$host_build/tests/dos/dos_cases
freedos_cases=$host_build/tests/freedos/freedos_cases

started=$(date +%s%N)
work=$host_build/freedos-tests
rm -rf "$work"
mkdir -p "$work/helpers"
dos_tests=$repo/tests/dos
nasm -f bin -i "$dos_tests/" -o "$work/helpers/TESTRUN.COM" "$dos_tests/test_run.asm"
nasm -f bin -i "$dos_tests/" -o "$work/helpers/DUMPRES.COM" "$dos_tests/dump_resident.asm"
nasm -f bin -o "$work/helpers/QUIT.COM" "$here/quit.asm"
printf '@echo off\r\nC:\r\ncd \\\r\ncall SESSION.BAT\r\nA:\\QUIT.COM\r\n' > "$work/helpers/AUTOEXEC.BAT"

# The hard disk: 20 cylinders of 16 heads and 63 sectors, one FAT16 partition from sector 63.
disk_cylinders=20
partition_offset=$((63 * 512))
drive_c() { echo "$1/C.IMG@@$partition_offset"; }

# prepare_boot NAME: the boot's folder NAME with C/ (drive C:'s files), B/ when the session
# wants a write-protected drive B:, READONLY.TXT (files of C: to mark read-only); then its images.
prepare_boot() {
  local boot=$work/$1 name
  cp "$dos_build/ADIINST.COM" "$dos_build/ADIINFO.COM" "$dos_build/ADISET.COM" \
    "$dos_build/TGAINFO.COM" "$work/helpers/TESTRUN.COM" "$work/helpers/DUMPRES.COM" "$boot/C/"
  cp "$FREEDOS_IMAGE" "$boot/A.IMG"
  chmod u+w "$boot/A.IMG"
  mcopy -o -i "$boot/A.IMG" "$work/helpers/QUIT.COM" "$work/helpers/AUTOEXEC.BAT" ::/
  truncate -s $((disk_cylinders * 16 * 63 * 512)) "$boot/C.IMG"
  MTOOLSRC=$boot/mtoolsrc
  printf 'drive c: file="%s" partition=1\n' "$boot/C.IMG" > "$MTOOLSRC"
  MTOOLSRC=$MTOOLSRC mpartition -I c: >/dev/null 2>&1  # warns that no partition is active yet
  MTOOLSRC=$MTOOLSRC mpartition -c -a -t "$disk_cylinders" -h 16 -s 63 c: >/dev/null
  rm "$MTOOLSRC"
  mformat -i "$(drive_c "$boot")" -T $((disk_cylinders * 16 * 63 - 63)) -h 16 -s 63 -H 63 -c 4 ::
  mcopy -s -i "$(drive_c "$boot")" "$boot/C/"* ::/
  if [[ -f $boot/READONLY.TXT ]]; then
    while IFS= read -r name; do mattrib -i "$(drive_c "$boot")" +r "::/$name"; done < "$boot/READONLY.TXT"
  fi
  if [[ -d $boot/B ]]; then
    mformat -C -i "$boot/B.IMG" -f 1440 ::
    mcopy -s -i "$boot/B.IMG" "$boot/B/"* ::/
  fi
}

# qemu_command NAME [ARGUMENT...]: QEMU for the boot NAME, run in its folder, at most 120 s.
# Drive C: is a virtio disk, which SeaBIOS serves through int 13h: on IDE, a boot now and then
# stalled 32 s in the kernel's disk set-up (docs/dos.md).
qemu_command() {
  local boot=$work/$1
  shift
  local drives=(-drive file=A.IMG,if=floppy,index=0,format=raw)
  [[ -f $boot/B.IMG ]] && drives+=(-drive file=B.IMG,if=floppy,index=1,format=raw,readonly=on)
  (cd "$boot" && timeout -k 5 120 qemu-system-i386 -display none -m 16 -no-reboot -boot a \
    "${drives[@]}" -drive file=C.IMG,if=virtio,format=raw \
    -device isa-debug-exit,iobase=0xf4,iosize=0x04 "$@")
}

# boot NAME: runs the machine; QUIT.COM's exit code 0 makes QEMU end with status 1.
boot() {
  local boot=$work/$1 status=0 start
  start=$(date +%s%N)
  if [[ $1 == typed ]]; then
    qemu_command "$1" -monitor unix:monitor.sock,server,nowait >"$boot/qemu.log" 2>&1 &
    local qemu=$!
    (cd "$boot" && "$freedos_cases" type typed "$boot" monitor.sock) >"$boot/type.log" 2>&1 || status=$?
    wait "$qemu" || echo "qemu status $?" >>"$boot/qemu.log"
    echo "typing: status $status" >>"$boot/qemu.log"
  else
    qemu_command "$1" >"$boot/qemu.log" 2>&1 || echo "qemu status $?" >>"$boot/qemu.log"
  fi
  echo $((($(date +%s%N) - start) / 1000000)) >"$boot/milliseconds"
}

# collect NAME: drive C:'s files back into C/ (and B:'s into B/) for the checks.
collect() {
  local boot=$work/$1
  rm -rf "$boot/C" && mkdir "$boot/C"
  mcopy -s -n -i "$(drive_c "$boot")" '::*' "$boot/C/"
  if [[ -f $boot/B.IMG ]]; then
    rm -rf "$boot/B" && mkdir "$boot/B"
    mcopy -s -n -i "$boot/B.IMG" '::*' "$boot/B/"
  fi
}

own_sessions=(kernel typed)
dos_sessions=(resident tgainfo adiinfo adiset editing guards-c)
for session in "${own_sessions[@]}" "${dos_sessions[@]}"; do mkdir -p "$work/$session/C"; done
for session in "${own_sessions[@]}"; do "$freedos_cases" prepare "$session" "$work/$session"; done
for session in "${dos_sessions[@]}"; do
  "$dos_cases" prepare "$session" "$work/$session/C"
  # As tests/dos/run.sh does: each NAME.IMG becomes the resident test driver NAME.COM around it.
  for image in "$work/$session/C"/*/*.IMG; do
    [[ -e $image ]] || continue
    nasm -f bin -DIMAGE="\"$image\"" -o "${image%.IMG}.COM" "$dos_tests/resident_driver.asm"
    cp "${image%.IMG}.COM" "${image%.IMG}.ORG"
  done
done
for session in "${own_sessions[@]}" "${dos_sessions[@]}"; do prepare_boot "$session"; done
for session in "${own_sessions[@]}" "${dos_sessions[@]}"; do boot "$session" & done
wait

status=0
for session in "${own_sessions[@]}" "${dos_sessions[@]}"; do
  collect "$session"
  if [[ ! -f $work/$session/C/DONE.TXT ]] || ! grep -q '^qemu status 1$' "$work/$session/qemu.log"; then
    echo "FAIL: FreeDOS session $session did not finish (see $work/$session/qemu.log)"
    cat "$work/$session/qemu.log"
    [[ ! -s $work/$session/type.log ]] || cat "$work/$session/type.log"
    status=1
  fi
done
for session in "${own_sessions[@]}"; do "$freedos_cases" check "$session" "$work/$session" || status=1; done
for session in "${dos_sessions[@]}"; do "$dos_cases" check "$session" "$work/$session/C" || status=1; done

times=()
for session in "${own_sessions[@]}" "${dos_sessions[@]}"; do
  times+=("$session $(cat "$work/$session/milliseconds") ms")
done
echo "boots: ${times[*]}"
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
printf 'FreeDOS sessions: %d, wall time %d.%03d s\n' $((${#own_sessions[@]} + ${#dos_sessions[@]})) \
  $((elapsed_ms / 1000)) $((elapsed_ms % 1000))
exit $status
