#!/usr/bin/env bash
# The Windows zip: bash tests/windows/distribution_test.sh HOST_BUILD_DIR
# Runs windows/build.sh into HOST_BUILD_DIR/windows (the tree the host build made) as a user
# would and checks aditools-win64.zip: its exact listing, README.TXT as Windows text (CR LF, at
# most 79 columns), the programs against the build's and the samples against the host build's,
# that each program imports from no DLL but KERNEL32 and msvcrt, the entries' date, and that a
# second build gives the same zip. Exit code 0 when every check passed, 77 when MinGW-w64 is
# missing (a failure instead when CI=true).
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

# The entries are dated at noon (UTC) of the last commit's day, whatever the time zone the zip is
# made in (here one far from UTC); outside a checkout, of the top CMakeLists.txt's day.
if commit_time=$(git -C "$repo" log -1 --format=%ct 2>/dev/null) && [[ -n $commit_time ]]; then
  expected_date=$(date -u -d "@$commit_time" +%Y-%m-%d)
else
  expected_date=$(date -u -r "$repo/CMakeLists.txt" +%Y-%m-%d)
fi
if ! env -u SOURCE_DATE_EPOCH TZ=Pacific/Kiritimati bash "$repo/windows/build.sh" "$out" "$host_build" \
     > "$work/build.log" 2>&1; then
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

# The date of the zip's first entry (its local header's DOS time and date, bytes 10 to 13).
stamp=$(od -An -tu1 -j10 -N4 "$zip" | awk '{ t = $1 + 256 * $2; d = $3 + 256 * $4
  printf "%04d-%02d-%02d %02d:%02d:%02d", 1980 + int(d / 512), int(d / 32) % 16, d % 32,
         int(t / 2048), int(t / 32) % 64, t % 32 * 2 }')
if [[ $stamp == "$expected_date 12:00:00" ]]; then
  ok "the first entry is dated at noon of the last commit's day ($stamp)"
else
  not_ok "the first entry is dated $stamp, not $expected_date 12:00:00"
fi

# A second build, with the programs linked again and in another time zone, gives the same bytes.
cp "$zip" "$work/first.zip"
rm -f "$out/adiinstall.exe" "$out/adiinfo.exe" "$out/tgainfo.exe"
if ! env -u SOURCE_DATE_EPOCH TZ=America/Adak bash "$repo/windows/build.sh" "$out" "$host_build" \
     > "$work/again.log" 2>&1; then
  cat "$work/again.log"
  not_ok "bash windows/build.sh builds again"
elif cmp -s "$zip" "$work/first.zip"; then
  ok "a second build gives the same zip"
else
  not_ok "a second build gives another zip"
fi
finish
