#!/usr/bin/env bash
# Faults at every system call: strace makes one call of a complete run fail, run after run, for
# each call the run makes in turn. adiinstall must leave its driver file either as it was or
# holding every edit, and may report success (its success line, exit code 0) only with every
# edit saved; output that cannot be written is dropped, so exit code 0 does not need the whole
# output (a failed write of the output ends no run). tgainfo may report
# success only with its whole report. A call interrupted by a signal (EINTR) where one can be
# must change nothing at all; a failed write of the output changes no exit code. Under a
# descriptor limit that leaves room for the driver but not for the check before the save, under
# a file size limit that the save's write would pass, and when the file cannot be locked, the
# run stops before it writes, with its message and exit code 1. A break or an ending signal that
# comes at the save's write acts after its flush, on the saved file (a break after the whole
# update); output that a closed pipe or a full device cannot take is dropped and the run ends
# as it would have.
#   fault_injection_test.sh ADIINSTALL TGAINFO MAKE_SAMPLE_DRIVER MAKE_SAMPLE_IMAGE
set -u
. "$(dirname "$0")/strace_runs.sh"
runs=0
fail() { failed=$((failed + 1)); echo "FAILED: $*"; }
success_line="AutoCAD ADI driver was successfully modified!"

# A run without faults gives the edited file and the output every other run is held to.
cp original.com MXDRVR.COM
"$adiinstall" < answers > clean.out || { echo "FAILED: the run without faults"; exit 1; }
mv MXDRVR.COM edited.com
cmp -s original.com edited.com && { echo "FAILED: the run without faults edited nothing"; exit 1; }
"$tgainfo" SUNSET.TGA > clean-tga.out || { echo "FAILED: tgainfo without faults"; exit 1; }

# The calls of a run in order, one a line: the name and the first argument.
list_calls() {
  strace -f -qq -o trace "$@" >/dev/null
  sed -nE 's/^[0-9]+ +([a-z0-9_]+)\(([^,)]*).*/\1 \2/p' trace
}

# The index (from 1) of the first call made by the program itself rather than by the loader:
# its start looks at descriptor 0 first.
first_own_call() {
  grep -nE '^[0-9]+ +[a-z0-9_]+\((0,|\[\{fd=0)' trace | head -n 1 | cut -d: -f1
}

# Calls that a signal may interrupt, as far as the programs make them.
interruptible="open openat read write pread64 pwrite64 fsync fdatasync fcntl flock poll ppoll dup2 dup3 close"

# check_adiinstall ERRNO NAME N [output]: the run with the Nth NAME call failing with ERRNO;
# "output" when that call writes standard output.
check_adiinstall() {
  cp original.com MXDRVR.COM
  # A run whose loader fails may die by a signal; the subshell keeps the shell's report quiet.
  (strace -f -qq -o /dev/null -e trace="$2" -e inject="$2:error=$1:when=$3" \
    "$adiinstall" < answers > out; exit $?) 2>/dev/null
  local code=$?
  runs=$((runs + 1))
  local what="adiinstall, $1 at $2 call $3"
  if cmp -s MXDRVR.COM edited.com; then
    :
  elif cmp -s MXDRVR.COM original.com; then
    [ $code = 0 ] && fail "$what: success reported, file unchanged"
  else
    fail "$what: the file is neither the original nor the edited one ($(stat -c %s MXDRVR.COM) bytes)"
  fi
  if grep -qxF "$success_line" out && ! cmp -s MXDRVR.COM edited.com; then
    fail "$what: the success line without the edit"
  fi
  if [ "$1" = EINTR ] && { [ $code != 0 ] || ! cmp -s out clean.out; }; then
    fail "$what: exit code $code, the run not as without the signal"
  fi
  if [ "${4:-}" = output ] && { [ $code != 0 ] || ! cmp -s MXDRVR.COM edited.com; }; then
    fail "$what (standard output): exit code $code, the run not as with the output written"
  fi
}

check_tgainfo() {
  (strace -f -qq -o /dev/null -e trace="$2" -e inject="$2:error=$1:when=$3" \
    "$tgainfo" SUNSET.TGA > out; exit $?) 2>/dev/null
  local code=$?
  runs=$((runs + 1))
  local what="tgainfo, $1 at $2 call $3"
  if [ $code = 0 ] && ! cmp -s out clean-tga.out; then fail "$what: exit code 0, report not whole"; fi
  if [ "$1" = EINTR ] && { [ $code != 0 ] || ! cmp -s out clean-tga.out; }; then
    fail "$what: exit code $code, the run not as without the signal"
  fi
}

# every_call CHECK COMMAND...: CHECK for each call of the run, with EIO, and with EINTR where
# the call can be interrupted.
every_call() {
  local check=$1
  shift
  local calls own index=0 name first output
  cp original.com MXDRVR.COM
  list_calls "$@" > calls
  mapfile -t calls < calls
  own=$(first_own_call)
  declare -A seen=()
  for call in "${calls[@]}"; do
    read -r name first <<<"$call"
    index=$((index + 1))
    seen[$name]=$((${seen[$name]:-0} + 1))
    case $name in execve | exit | exit_group) continue ;; esac
    output=""
    [ "$name $first" = "write 1" ] && output=output
    $check EIO "$name" "${seen[$name]}" $output
    if [ "$index" -ge "$own" ] && [[ " $interruptible " == *" $name "* ]]; then
      $check EINTR "$name" "${seen[$name]}"
    fi
  done
}

every_call check_adiinstall "$adiinstall" < answers
every_call check_tgainfo "$tgainfo" SUNSET.TGA

# Room for the driver's descriptor but none for the check before the save: the file is not
# written and the run says why.
cp original.com MXDRVR.COM
(
  for descriptor in /proc/$BASHPID/fd/*; do  # those the test runner left open
    number=${descriptor##*/}
    [ "$number" -gt 2 ] && eval "exec $number>&-"
  done
  ulimit -n 4
  "$adiinstall" < answers > out
) 2>/dev/null
code=$?
if [ $code != 1 ] || ! cmp -s MXDRVR.COM original.com || [ "$(tail -n 1 out)" != "I/O error" ]; then
  fail "descriptor limit 4: exit code $code, last line \"$(tail -n 1 out)\""
fi

# File size limits: one that the save's write of 4096 bytes at offset 0 would pass is found
# before anything is written (SIGXFSZ would end the run, or the write stop at the limit, with the
# file half new); one it fits saves.
for limit in 2600 4095 4096; do
  cp original.com MXDRVR.COM
  (prlimit --fsize=$limit "$adiinstall" < answers > out; exit $?) 2>/dev/null
  code=$?
  if [ $limit -lt 4096 ]; then
    if [ $code != 1 ] || ! cmp -s MXDRVR.COM original.com ||
       [ "$(tail -n 1 out)" != "Disk file I/O error, could not write file." ]; then
      fail "file size limit $limit: exit code $code, output ending \"$(tail -c 60 out)\""
    fi
  elif [ $code != 0 ] || ! cmp -s MXDRVR.COM edited.com; then
    fail "file size limit $limit: exit code $code, the file not saved"
  fi
done

# A signal that arrives as the save's write begins waits for the end of its flush: the file is
# saved and flushed before the signal acts (the trace shows the fsync before the signal). A
# break waits for the rest of the update too, whose lines the run shows, and then ends the run
# with "^C" and 255; SIGTERM ends it by the signal, before the success line.
cp original.com MXDRVR.COM
strace -f -qq -o trace -e trace=write "$adiinstall" < answers > /dev/null
save_write=$(grep -E '^[0-9]+ +write\(' trace | grep -nvE '^[0-9]+ +write\(1,' | head -n 1 | cut -d: -f1)
for signal in SIGINT:255 SIGTERM:143; do
  cp original.com MXDRVR.COM
  (strace -f -qq -o trace -e trace=write,fsync -e inject=write:signal=${signal%:*}:when=$save_write \
    "$adiinstall" < answers > out; exit $?) 2>/dev/null
  code=$?
  flushed=$(grep -nE '^[0-9]+ +fsync\(' trace | head -n 1 | cut -d: -f1)
  delivered=$(grep -nE "^[0-9]+ +--- ${signal%:*} " trace | head -n 1 | cut -d: -f1)
  if [ ${signal%:*} = SIGINT ]; then
    grep -qxF "$success_line" out && [ "$(tail -n 1 out)" = "^C" ]
  else
    ! grep -qxF "$success_line" out
  fi
  shown=$?
  if [ $code != "${signal#*:}" ] || ! cmp -s MXDRVR.COM edited.com || [ $shown != 0 ] ||
     [ -z "$flushed" ] || [ -z "$delivered" ] || [ "$flushed" -gt "$delivered" ]; then
    fail "${signal%:*} at the save's write: exit code $code, fsync at trace line ${flushed:-none}, the signal at ${delivered:-none}"
  fi
done

# Output that cannot be written: a reader that stops after 60 bytes, a full device.
for sink in pipe /dev/full; do
  cp original.com MXDRVR.COM
  if [ $sink = pipe ]; then
    "$adiinstall" < answers | head -c 60 > /dev/null
    code=${PIPESTATUS[0]}
  else
    "$adiinstall" < answers > /dev/full
    code=$?
  fi
  if [ $code != 0 ] || ! cmp -s MXDRVR.COM edited.com; then
    fail "output to $sink that cannot take it: exit code $code, the file $(cmp -s MXDRVR.COM edited.com && echo saved || echo "not saved")"
  fi
done

# A lock that cannot be taken (other than one held elsewhere, or a file system without locks)
# stops the run before anything is edited.
cp original.com MXDRVR.COM
strace -f -qq -o /dev/null -e trace=flock -e inject=flock:error=EIO "$adiinstall" < answers > out
code=$?
if [ $code != 1 ] || ! cmp -s MXDRVR.COM original.com ||
   [ "$(tail -n 2 out | head -n 1)" != "File MXDRVR.COM does not exist!" ]; then
  fail "the lock cannot be taken: exit code $code, last lines \"$(tail -n 2 out | tr '\n' '|')\""
fi

echo "$runs runs with a fault, $failed failed"
[ $failed = 0 ]
