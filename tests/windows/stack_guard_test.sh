#!/usr/bin/env bash
# The stack protector's guard of the Windows programs (platform/windows/stack_guard_windows.cpp),
# under Wine: a probe built with the programs' compile and link flags sees a guard that is set
# before main and differs between runs; an overrun local array and a fortified call that would
# overflow end the process at once with STATUS_STACK_BUFFER_OVERRUN (Wine gives its low byte, 9,
# as the exit code); and the probe, like the programs, imports nothing but KERNEL32 and msvcrt.
# run.sh calls it with the Wine environment set:   stack_guard_test.sh
set -u
repo=$(cd "$(dirname "$0")/../.." && pwd)
source "$repo/tests/checks.sh"
probe=$TMPDIR/stack_guard_probe.exe

if ! x86_64-w64-mingw32-g++ -std=c++17 -O3 -Wall -Wextra -fstack-protector-strong \
    -D_FORTIFY_SOURCE=2 -fno-exceptions -fno-rtti -DUNICODE -D_UNICODE -DWIN32_LEAN_AND_MEAN \
    -static -fstack-protector-strong -Wl,--entry=startWithStackGuard -o "$probe" \
    "$repo/tests/windows/stack_guard_probe.cpp" "$repo/platform/windows/stack_guard_windows.cpp"; then
  not_ok "the probe builds"
  finish
fi
imports=$(x86_64-w64-mingw32-objdump -p "$probe" | sed -n 's/^\tDLL Name: //p' | tr 'a-z' 'A-Z' | sort -u | tr '\n' ' ')
if [[ $imports == "KERNEL32.DLL MSVCRT.DLL " ]]; then ok "the probe imports $imports"; else not_ok "the probe imports $imports"; fi

first=$("$WINE" "$probe" | tr -d '\r')
second=$("$WINE" "$probe" | tr -d '\r')
if [[ $first =~ ^[0-9a-f]{16}$ && $first != 0000000000000000 && $second =~ ^[0-9a-f]{16}$ &&
      $first != "$second" ]]; then
  ok "main sees a guard set before it, another in each run ($first, $second)"
else
  not_ok "the guards of two runs: '$first', '$second'"
fi

for case in "an overrun local array:smash" "a fortified strcpy that would overflow:more than eight"; do
  output=$("$WINE" "$probe" "${case#*:}" 2>&1)
  code=$?
  output=${output//$'\r'/}
  if [[ $code == 9 && $output != *returned* ]]; then
    ok "${case%%:*} ends the process at once"
  else
    not_ok "${case%%:*}: exit code $code, output '$output'"
  fi
done
output=$("$WINE" "$probe" fits 2>&1 | tr -d '\r')
if [[ $output == $'fits\nreturned' ]]; then ok "a copy that fits goes on"; else not_ok "a copy that fits: '$output'"; fi
finish
