#!/usr/bin/env bash
# The one version (packaging/VERSION, which the packages take) against every place that shows it
# as text of its own: version_test.sh SOURCE_DIR ADIINSTALL_PROGRAM. The installer's banner is
# read off the screen of the program itself; the READMEs of the zips, the man pages and the
# README's package name off their files.
set -uo pipefail
source=$(cd "${1:?usage: version_test.sh SOURCE_DIR ADIINSTALL_PROGRAM}" && pwd)
program=$(cd "$(dirname "${2:?usage: version_test.sh SOURCE_DIR ADIINSTALL_PROGRAM}")" && pwd)/$(basename "$2")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

version=$(cat "$source/packaging/VERSION")
[[ $version =~ ^[0-9]+\.[0-9]+[a-z]?$ && $(wc -l < "$source/packaging/VERSION") == 1 ]] ||
  fail "packaging/VERSION holds '$version', not one line with a version"

# The banner line as the screen shows it (the program ends at the first prompt without input).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
banner=$(cd "$work" && "$program" < /dev/null | grep -m1 "Installation Program")
[[ $banner == "VGA Card - AutoCAD Driver Installation Program Ver $version "* ]] ||
  fail "the installer's banner is '$banner', not of version $version"

# has FILE TEXT: FILE holds TEXT.
has() { grep -qF -- "$2" "$source/$1" || fail "$1 does not hold '$2'"; }
has dos/README.TXT "ADITOOLS $version - "
has windows/README.TXT "VGA Card driver tools $version for Windows"
for page in adiinstall adiinfo tgainfo; do has "docs/man/$page.1" ".Os vga-driver-tools $version"; done
has README.md "vga-driver-tools_${version}_amd64.deb"

if ((failures > 0)); then exit 1; fi
echo "version: $version in packaging/VERSION, the banner, both zips' READMEs, the man pages and README.md"
