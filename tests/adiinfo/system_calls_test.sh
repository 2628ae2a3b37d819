#!/usr/bin/env bash
# What adiinfo costs in system calls (strace), for four names: one found as written, one found
# with ".com" appended in another letter case, a missing one and a single-mode driver. Each name
# costs the opens its lookup needs, a driver file two reads of its first 4096 bytes (the second
# at offset 0, to compare), and each report one write; the driver files are opened for reading
# only, keeping their access time, the folder read for "drv" too, and nothing is locked.
#   system_calls_test.sh ADIINFO MAKE_SAMPLE_DRIVER
set -uo pipefail
adiinfo=$1
make_sample_driver=$2
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"
require_tools "the system call test" strace

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
"$make_sample_driver" multi MXDRVR.COM
cp MXDRVR.COM DRV.COM
"$make_sample_driver" single SINGLE.COM

"$adiinfo" MXDRVR.COM drv gone SINGLE.COM > plain.out
strace -f -qq -o trace -e trace=%file,%desc "$adiinfo" MXDRVR.COM drv gone SINGLE.COM > traced.out
status=$?
[[ $status == 1 ]] && ok "exit code 1 for the missing name" || not_ok "exit code $status"
cmp -s plain.out traced.out && ok "the output is the same as without strace" ||
  not_ok "the output differs under strace"

# The calls after the program's own start: from the first look at a name on (the dynamic
# loader's opens and reads before it are not the program's).
calls=$(sed 's/^[0-9]* *//' trace | sed -nE '/^(newfstatat|openat)\(AT_FDCWD, "MXDRVR.COM"/,$p')
opens_of() { grep -E "^(open|openat)\(" <<< "$calls" | grep -c "\"$1\"" ; }
folder_opens=$(grep -cE '^openat\(AT_FDCWD, "\.", ' <<< "$calls")
echo "  opens: MXDRVR.COM $(opens_of MXDRVR.COM), DRV.COM $(opens_of DRV.COM), SINGLE.COM" \
  "$(opens_of SINGLE.COM), the folder $folder_opens"
# As written: the file alone. "drv" is matched against the folder's entries regardless of case
# (one open of the folder) before "drv.com" opens upper-cased; "gone" and "gone.com" each look
# at the folder once (its entries read once and kept).
[[ $(opens_of MXDRVR.COM) == 1 && $(opens_of DRV.COM) == 1 && $(opens_of SINGLE.COM) == 1 &&
   $folder_opens == 3 && $(grep -cE '^(open|openat)\(' <<< "$calls") == 6 ]] &&
  ok "each name costs the opens of its lookup: 1, 2, 2 and 1" ||
  not_ok "the opens differ: $(grep -E '^(open|openat)\(' <<< "$calls" | tr '\n' ';')"

driver_opens=$(grep -E '^openat\(.*"(MXDRVR|DRV|SINGLE)\.COM"' <<< "$calls")
if grep -q 'O_RDONLY' <<< "$driver_opens" && ! grep -qE 'O_RDWR|O_WRONLY' <<< "$driver_opens" &&
   [[ $(grep -c O_NOATIME <<< "$driver_opens") == 3 ]]; then
  ok "every driver file is opened for reading only, with O_NOATIME"
else
  not_ok "driver opens: $driver_opens"
fi

reads=$(grep -E '^(read|pread64)\(' <<< "$calls")
[[ $(wc -l <<< "$reads") == 6 && $(grep -cE '^read\(.*, 4096\) = 4096$' <<< "$reads") == 3 &&
   $(grep -cE '^pread64\(.*, 4096, 0\) = 4096$' <<< "$reads") == 3 ]] &&
  ok "two reads of 4096 bytes for each driver file, the second from the start" ||
  not_ok "reads: $(tr '\n' ';' <<< "$reads")"

folder_reads=$(grep -E '^openat\(AT_FDCWD, "\.", ' <<< "$calls")
[[ $(grep -c O_NOATIME <<< "$folder_reads") == "$folder_opens" ]] &&
  ok "the folder is opened with O_NOATIME" || not_ok "folder opens: $folder_reads"

writes=$(grep -cE '^write\(1,' <<< "$calls")
[[ $writes == 4 && $(grep -cE '^write\(' <<< "$calls") == 4 ]] &&
  ok "one write for each of the 4 reports" || not_ok "$writes writes to standard output"

if grep -qE '^flock\(|F_SETLK|F_OFD_SETLK|F_SETLKW' <<< "$calls"; then
  not_ok "a lock is taken: $(grep -E '^flock\(|F_SETLK' <<< "$calls" | tr '\n' ';')"
else
  ok "no lock is taken"
fi
finish
