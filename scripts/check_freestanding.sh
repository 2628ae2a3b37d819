#!/usr/bin/env bash
# Compiles the program cores alone as the DOS build does (16-bit, freestanding, no library), so
# that nothing that needs a hosted library slips into them. Platform files (*_posix.cpp,
# *_dos.cpp), the host entry points and tests are left out.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
flags=(-std=c++17 -m16 -march=i386 -Os -ffreestanding -fno-exceptions -fno-rtti -nostdlib
       -idirafter "$root/dos/include" -Wall -Wextra -Werror)
count=0
while IFS= read -r source; do
  g++ "${flags[@]}" -c "$root/$source" -o "$out/$count.o"
  count=$((count + 1))
done < <(cd "$root" && find adiinstall tgainfo -name '*.cpp' ! -name '*_posix.cpp' \
           ! -name '*_dos.cpp' ! -name 'main*.cpp' 2>/dev/null | sort)
echo "freestanding: $count core files compile"
[ "$count" -gt 0 ]
