#!/usr/bin/env bash
# What a run costs in system calls (strace): a scripted complete adiinstall run makes at most 82
# calls (79 as it stands, the save's size limit, signal mask and OFD lock among them, and the
# file system of each open's folder and file, which keeps the kernel's own files unread), at most 30
# of them writes, and prints exactly what it prints without strace; tgainfo
# reads a large folder at most once, whether the name is missing or found in another case.
#   system_calls_test.sh ADIINSTALL TGAINFO MAKE_SAMPLE_DRIVER MAKE_SAMPLE_IMAGE
set -u
. "$(dirname "$0")/strace_runs.sh"
ok() { echo "ok: $1"; }
check() { if eval "$2"; then ok "$1"; else failed=$((failed + 1)); echo "FAILED: $1"; fi; }

cp original.com MXDRVR.COM
"$adiinstall" < answers > plain.out
cp original.com MXDRVR.COM
strace -f -qq -o trace "$adiinstall" < answers > traced.out
calls=$(grep -cE '^[0-9]+ +[a-z0-9_]+\(' trace)
writes=$(grep -cE '^[0-9]+ +write\(' trace)
echo "  a complete run: $calls system calls, $writes writes"
check "a complete run makes at most 82 system calls" '[ "$calls" -le 82 ]'
check "a complete run makes at most 30 writes" '[ "$writes" -le 30 ]'
check "the output is the same as without strace" 'cmp -s plain.out traced.out'

# A folder of 3000 entries, which takes several getdents64 calls to read.
mkdir big
for i in $(seq 1 3000); do : > "big/entry-$i-with-a-longer-name-to-fill-the-folder"; done
cp SUNSET.TGA big/pic.tga
folder_reads() {  # the getdents64 calls of a run
  strace -f -qq -o trace -e trace=getdents64 "$tgainfo" "$1" > /dev/null
  grep -c 'getdents64(' trace
}
one_pass=$(cd big && strace -f -qq -o ../trace -e trace=getdents64 ls -f > /dev/null; grep -c 'getdents64(' ../trace)
missing_reads=$(cd big && folder_reads missing)
found_reads=$(cd big && folder_reads PIC)
echo "  getdents64 calls: one pass over the folder $one_pass, a missing name $missing_reads, PIC for pic.tga $found_reads"
check "a missing name reads the folder once" '[ "$missing_reads" -le "$one_pass" ]'
check "a name found in another case reads the folder once" '[ "$found_reads" -le "$one_pass" ]'

[ $failed = 0 ]
