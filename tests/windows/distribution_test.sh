#!/usr/bin/env bash
# The Windows zip: bash tests/windows/distribution_test.sh HOST_BUILD_DIR
# Runs windows/build.sh into HOST_BUILD_DIR/windows (the tree the host build made) as a user
# would and checks aditools-win64.zip: its exact listing, README.TXT as Windows text (CR LF, at
# most 79 columns), the programs against the build's and the samples against the host build's,
# and that each program imports from no DLL but KERNEL32 and msvcrt. Exit code 0 when every check
# passed, 77 when MinGW-w64 is missing (a failure instead when CI=true).
set -uo pipefail
export LC_ALL=C

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
host_build=$(cd "${1:?usage: distribution_test.sh HOST_BUILD_DIR}" && pwd)

source "$repo/tests/checks.sh"
require_tools "the Windows build (g++-mingw-w64-x86-64)" x86_64-w64-mingw32-g++ \
  x86_64-w64-mingw32-objdump

out=$host_build/windows
zip=$out/aditools-win64.zip
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! bash "$repo/windows/build.sh" "$out" "$host_build" > "$work/build.log" 2>&1; then
  cat "$work/build.log"
  not_ok "bash windows/build.sh makes the zip"
  finish
fi
ok "bash windows/build.sh makes the zip ($(wc -c < "$zip") bytes)"

expected="MXDRVR.COM
README.TXT
SINGLE.COM
SUNSET.TGA
adiinfo.exe
adiinstall.exe
adiset.exe
tgainfo.exe"
listing=$(cmake -E tar tf "$zip" | sort)
if [[ "$listing" == "$expected" ]]; then
  ok "the zip holds exactly the expected files"
else
  not_ok "the zip's listing differs: $(diff <(echo "$expected") <(echo "$listing") | grep '^[<>]' | tr '\n' ' ')"
fi

(cd "$work" && cmake -E tar xf "$zip")
readme=$work/README.TXT
if [[ -s "$readme" ]] && ! grep -q -v $'\r$' "$readme"; then
  ok "README.TXT ends every line with CR LF"
else
  not_ok "README.TXT has a line without CR LF"
fi
widest=$(tr -d '\r' < "$readme" | awk '{ if (length($0) > n) n = length($0) } END { print n + 0 }')
if ((widest <= 79)); then ok "README.TXT is at most 79 columns ($widest)"; else not_ok "README.TXT has a line of $widest columns"; fi

for file in adiinstall.exe:"$out/adiinstall.exe" adiinfo.exe:"$out/adiinfo.exe" \
            adiset.exe:"$out/adiset.exe" \
            tgainfo.exe:"$out/tgainfo.exe" \
            MXDRVR.COM:"$host_build/sample/MXDRVR.COM" SINGLE.COM:"$host_build/sample/SINGLE.COM" \
            SUNSET.TGA:"$host_build/sample/SUNSET.TGA"; do
  name=${file%%:*}
  if cmp -s "$work/$name" "${file#*:}"; then ok "$name is the build's"; else not_ok "$name differs from the build's"; fi
done

# KERNEL32 and msvcrt alone, which every Windows has and every process loads; any other DLL
# would have to ship beside the programs or costs its loading at every start.
for program in adiinstall.exe adiinfo.exe adiset.exe tgainfo.exe; do
  imports=$(x86_64-w64-mingw32-objdump -p "$work/$program" | sed -n 's/^\tDLL Name: //p' | tr 'a-z' 'A-Z' | sort -u)
  foreign=$(echo "$imports" | grep -v -x -E 'KERNEL32.DLL|MSVCRT.DLL' || true)
  if [[ -n "$imports" && -z "$foreign" ]]; then
    ok "$program imports only from $(echo $imports)"
  else
    not_ok "$program imports from ${foreign:-nothing}"
  fi
done
finish
