#!/usr/bin/env bash
# The DOS distribution zip: bash tests/dos/distribution_test.sh HOST_BUILD_DIR
# Runs dos/build.sh into HOST_BUILD_DIR/dos-distribution as a user would and checks its
# ADITOOLS.ZIP: the exact listing in upper-case 8.3 names, README.TXT and the package description
# as DOS text (CR LF, at most 79 columns), the description's fields, the programs against the DOS
# build and the samples against the host build's. Exit code 0 when every check passed, 77 when
# the DOS toolchain is missing (a failure instead when CI=true).
set -uo pipefail
export LC_ALL=C

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
host_build=$(cd "${1:?usage: distribution_test.sh HOST_BUILD_DIR}" && pwd)

source "$repo/tests/checks.sh"
require_tools "the DOS build" g++ gcc objcopy

dos_build=$host_build/dos-distribution
zip=$dos_build/ADITOOLS.ZIP
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The entered date is the last commit's, in UTC, on whatever day and in whatever time zone the
# zip is made (here one far from UTC); outside a checkout, the top CMakeLists.txt's.
if commit_time=$(git -C "$repo" log -1 --format=%ct 2>/dev/null) && [[ -n $commit_time ]]; then
  expected_date=$(date -u -d "@$commit_time" +%Y-%m-%d)
else
  expected_date=$(date -u -r "$repo/CMakeLists.txt" +%Y-%m-%d)
fi
if ! env -u SOURCE_DATE_EPOCH TZ=Pacific/Kiritimati bash "$repo/dos/build.sh" "$dos_build" > "$work/build.log" 2>&1; then
  cat "$work/build.log"
  not_ok "bash dos/build.sh makes the zip"
  finish
fi
ok "bash dos/build.sh makes the zip ($(wc -c < "$zip") bytes)"

expected="APPINFO/ADITOOLS.LSM
BIN/ADIINFO.COM
BIN/ADIINST.COM
BIN/ADISET.COM
BIN/TGAINFO.COM
DOC/ADITOOLS/MXDRVR.COM
DOC/ADITOOLS/README.TXT
DOC/ADITOOLS/SINGLE.COM
DOC/ADITOOLS/SUNSET.TGA"
listing=$(cmake -E tar tf "$zip" | sort)
if [[ "$listing" == "$expected" ]]; then
  ok "the zip holds exactly the expected paths"
else
  not_ok "the zip's listing differs: $(diff <(echo "$expected") <(echo "$listing") | grep '^[<>]' | tr '\n' ' ')"
fi

bad_names=()
while IFS= read -r path; do
  IFS=/ read -ra parts <<< "$path"
  for part in "${parts[@]}"; do
    [[ $part =~ ^[A-Z0-9_-]{1,8}(\.[A-Z0-9_-]{1,3})?$ ]] || bad_names+=("$part")
  done
done <<< "$listing"
if ((${#bad_names[@]} == 0)); then
  ok "every name in the zip is an upper-case 8.3 name"
else
  not_ok "names that are not upper-case 8.3: ${bad_names[*]}"
fi

mkdir -p "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
readme=$work/unpacked/DOC/ADITOOLS/README.TXT
lsm=$work/unpacked/APPINFO/ADITOOLS.LSM

# dos_text_faults FILE: prints what keeps FILE from being DOS text: a line end other than CR LF,
# a character outside printable ASCII, a line over 79 columns.
dos_text_faults() {
  [[ -s $1 ]] || { echo "empty or missing"; return; }
  [[ $(tail -c 2 "$1" | od -An -tx1 | tr -d ' ') == 0d0a ]] || echo "last line does not end in CR LF"
  grep -n $'[^\r]$' "$1" | head -3 | sed 's/^\([0-9]*\):.*/line \1 ends without CR/'
  grep -n $'\r.' "$1" | head -3 | sed 's/^\([0-9]*\):.*/line \1 holds a CR inside/'
  grep -nP '[^\x20-\x7e\r]' "$1" | head -3 | sed 's/^\([0-9]*\):.*/line \1 holds a tab or non-ASCII character/'
  awk '{ sub(/\r$/, "") } length($0) > 79 { print "line " FNR " has " length($0) " columns" }' "$1" | head -3
}
for file in "$readme" "$lsm"; do
  name=${file#"$work/unpacked/"}
  faults=$(dos_text_faults "$file")
  if [[ -z $faults ]]; then
    ok "$name is DOS text: CR LF line ends, printable ASCII, at most 79 columns"
  else
    not_ok "$name: $(echo "$faults" | tr '\n' ';')"
  fi
done
if cmp -s <(tr -d '\r' < "$readme") "$repo/dos/README.TXT"; then
  ok "README.TXT is dos/README.TXT"
else
  not_ok "README.TXT differs from dos/README.TXT beyond its line ends"
fi

# The package description: Begin3 first, End last, and each field with a value.
lsm_text=$(tr -d '\r' < "$lsm" 2>/dev/null)
field() { sed -n "s/^$1: *//p" <<< "$lsm_text" | head -1; }
lsm_faults=()
[[ $(head -1 <<< "$lsm_text") == Begin3 ]] || lsm_faults+=("the first line is not Begin3")
[[ $(tail -1 <<< "$lsm_text") == End ]] || lsm_faults+=("the last line is not End")
for name in Title Version Entered-date Description Keywords Platforms Copying-policy; do
  [[ -n $(field "$name") ]] || lsm_faults+=("no $name")
done
version=$(cat "$repo/packaging/VERSION")
[[ -n $version && $(field Version) == "$version" ]] ||
  lsm_faults+=("Version '$(field Version)' is not packaging/VERSION's '$version'")
entered=$(field Entered-date)
[[ $entered == "$expected_date" ]] ||
  lsm_faults+=("Entered-date '$entered' is not the last commit's date $expected_date (UTC)")
[[ "$(field Author) $(field Maintained-by)" == *"the VGA driver tools project"* ]] ||
  lsm_faults+=("neither Author nor Maintained-by names the project")
[[ $(field Platforms) == *"DOS (a 386 or later)"* && $(field Platforms) == *DOSBox* ]] ||
  lsm_faults+=("Platforms '$(field Platforms)' do not name DOS on a 386 and DOSBox")
[[ $(field Copying-policy) == "no licence has been chosen yet" ]] ||
  lsm_faults+=("Copying-policy '$(field Copying-policy)'")
! grep -q @ <<< "$lsm_text" || lsm_faults+=("a template placeholder is left")
if ((${#lsm_faults[@]} == 0)); then
  ok "ADITOOLS.LSM runs from Begin3 to End with every field"
else
  not_ok "ADITOOLS.LSM: $(printf '%s; ' "${lsm_faults[@]}")"
fi

# same_file ZIP_PATH ORIGINAL: the packed file is the original byte for byte.
same_file() {
  if [[ ! -f $2 ]]; then
    not_ok "$1: there is no ${2#"$host_build/"} to compare with"
  elif cmp -s "$work/unpacked/$1" "$2"; then
    ok "$1 is ${2#"$host_build/"}"
  else
    not_ok "$1 differs from ${2#"$host_build/"}"
  fi
}
same_file BIN/ADIINST.COM "$dos_build/ADIINST.COM"
same_file BIN/ADIINFO.COM "$dos_build/ADIINFO.COM"
same_file BIN/ADISET.COM "$dos_build/ADISET.COM"
same_file BIN/TGAINFO.COM "$dos_build/TGAINFO.COM"
same_file DOC/ADITOOLS/SUNSET.TGA "$host_build/sample/SUNSET.TGA"
same_file DOC/ADITOOLS/MXDRVR.COM "$host_build/sample/MXDRVR.COM"
same_file DOC/ADITOOLS/SINGLE.COM "$host_build/sample/SINGLE.COM"
# A host build given to dos/build.sh as its second argument supplies the samples (here a folder
# whose samples carry a marker byte), and a fixed SOURCE_DATE_EPOCH the entered date. The folder
# then gets the build's zip again.
given=$work/given-host
mkdir -p "$given/sample" "$work/given-unpacked"
for sample in SUNSET.TGA MXDRVR.COM SINGLE.COM; do
  { cat "$host_build/sample/$sample"; printf X; } > "$given/sample/$sample"
done
if SOURCE_DATE_EPOCH=86400 bash "$repo/dos/build.sh" "$dos_build" "$given" \
     > "$work/given.log" 2>&1; then
  (cd "$work/given-unpacked" && cmake -E tar xf "$zip")
  if cmp -s "$work/given-unpacked/DOC/ADITOOLS/SUNSET.TGA" "$given/sample/SUNSET.TGA" &&
     cmp -s "$work/given-unpacked/DOC/ADITOOLS/MXDRVR.COM" "$given/sample/MXDRVR.COM"; then
    ok "the samples of a host build given go into the zip"
  else
    not_ok "the zip's samples are not those of the host build given"
  fi
  if grep -q $'^Entered-date: *1970-01-02\r$' "$work/given-unpacked/APPINFO/ADITOOLS.LSM"; then
    ok "SOURCE_DATE_EPOCH=86400 gives the entered date 1970-01-02"
  else
    not_ok "SOURCE_DATE_EPOCH=86400 gives no Entered-date 1970-01-02"
  fi
else
  cat "$work/given.log"
  not_ok "bash dos/build.sh DIR HOST_BUILD_DIR"
fi
bash "$repo/dos/build.sh" "$dos_build" >/dev/null 2>&1 || not_ok "the zip is made again"

# Outside a checkout (an unpacked source archive) the date is the top CMakeLists.txt's; a
# SOURCE_DATE_EPOCH that is no number is refused rather than taken.
mkdir "$work/archive"
touch -d @432000 "$work/archive/CMakeLists.txt"
if [[ $(env -u SOURCE_DATE_EPOCH GIT_CEILING_DIRECTORIES="$work" \
          bash "$repo/scripts/source_date_epoch.sh" "$work/archive") == 432000 ]]; then
  ok "outside a checkout the date is the top CMakeLists.txt's"
else
  not_ok "outside a checkout the date is not the top CMakeLists.txt's"
fi
if SOURCE_DATE_EPOCH=yesterday bash "$repo/scripts/source_date_epoch.sh" "$repo" >/dev/null 2>&1; then
  not_ok "SOURCE_DATE_EPOCH=yesterday is taken"
else
  ok "SOURCE_DATE_EPOCH=yesterday is refused"
fi
finish
