#!/usr/bin/env bash
# Installs the build into a scratch prefix, as a user would (cmake --install BUILD --prefix P),
# checks what was installed, runs the installed programs on the samples and lints the installed
# man pages: install_test.sh BUILD_DIR.
set -euo pipefail
build=$(cd "${1:?usage: install_test.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
prefix=$(mktemp -d)
# The build's lists of what it installed are the user's: kept and put back afterwards.
for list in installed_files.txt install_manifest.txt; do
  [[ -f $build/$list ]] && cp -p "$build/$list" "$prefix/$list.kept"
done
restore() {
  for list in installed_files.txt install_manifest.txt; do
    rm -f "$build/$list"
    [[ -f $prefix/$list.kept ]] && mv "$prefix/$list.kept" "$build/$list"
  done
  rm -rf "$prefix"
}
trap restore EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >/dev/null

for path in bin/adiinstall bin/adiinfo bin/adiset bin/tgainfo share/man/man1/adiinstall.1.gz \
            share/man/man1/adiinfo.1.gz share/man/man1/adiset.1.gz share/man/man1/tgainfo.1.gz \
            share/doc/vga-driver-tools/README.md share/doc/vga-driver-tools/copyright \
            share/doc/vga-driver-tools/changelog.gz share/doc/vga-driver-tools/examples/MXDRVR.COM \
            share/doc/vga-driver-tools/examples/SINGLE.COM \
            share/doc/vga-driver-tools/examples/SUNSET.TGA; do
  [[ -f $prefix/$path ]] || fail "$path was not installed"
done
[[ -x $prefix/bin/adiinstall && -x $prefix/bin/adiinfo && -x $prefix/bin/adiset &&
   -x $prefix/bin/tgainfo ]] ||
  fail "the programs are not executable"

# The installed programs on copies of the samples.
work=$prefix/work
mkdir -p "$work"
cp "$build/sample/MXDRVR.COM" "$build/sample/SUNSET.TGA" "$work/"
report=$(cd "$work" && "$prefix/bin/tgainfo" sunset) || fail "installed tgainfo failed"
[[ $report == "Header information for SUNSET.TGA"*"Width of image: 160"* ]] ||
  fail "installed tgainfo reported: $report"
before=$(cksum < "$work/MXDRVR.COM")
# Enter at every prompt keeps every value: the file is written back unchanged.
output=$(cd "$work" && printf '\n%.0s' {1..28} | "$prefix/bin/adiinstall") || fail "installed adiinstall failed"
[[ $output == *"AutoCAD ADI driver was successfully modified!"* ]] ||
  fail "installed adiinstall printed: $output"
[[ $(cksum < "$work/MXDRVR.COM") == "$before" ]] || fail "keeping every value changed the driver"
report=$(cd "$work" && "$prefix/bin/adiinfo") || fail "installed adiinfo failed"
[[ $report == "MXDRVR.COM: multi-mode driver"*"Status Lines:   3"* ]] ||
  fail "installed adiinfo reported: $report"
output=$(cd "$work" && "$prefix/bin/adiset" mxdrvr "Status Lines: 5") || fail "installed adiset failed"
[[ $output == "Status Lines: 3 -> 5" ]] || fail "installed adiset printed: $output"
report=$(cd "$work" && "$prefix/bin/adiinfo")
[[ $report == *"Status Lines:   5"* ]] || fail "after adiset, adiinfo reported: $report"

# The man page's loop over a folder's images, as written, where no name is upper-case.
loop=$(zcat "$prefix/share/man/man1/tgainfo.1.gz" | sed -n '/^for image/,/^done/p')
[[ -n $loop ]] || fail "no loop over images in the tgainfo man page"
mkdir "$work/images"
cp "$work/SUNSET.TGA" "$work/images/sunset.tga"
report=$(cd "$work/images" && PATH=$prefix/bin:$PATH bash -c "$loop") ||
  fail "the man page's loop ended with status $?"
[[ $report == "Header information for SUNSET.TGA"* ]] || fail "the man page's loop reported: $report"

# The installed guide names the folders of this installation, each of which is there.
readme=$prefix/share/doc/vga-driver-tools/README.md
if grep -n '/usr/' "$readme"; then fail "the installed README names /usr paths outside its prefix"; fi
named=0
while read -r path; do
  named=$((named + 1))
  [[ -e $path ]] || fail "the installed README names $path, which is not installed"
done < <(grep -o "$prefix/[^ \`)]*" "$readme" | sort -u)
((named > 0)) || fail "the installed README names no installed folder"

bash "$here/lint_man_pages.sh" "$prefix/share/man/man1" || fail "the installed man pages are not clean"

if ((failures > 0)); then exit 1; fi
echo "install: programs, man pages and documents installed and working"
