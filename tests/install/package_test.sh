#!/usr/bin/env bash
# Makes the Debian package from the build (cpack -G DEB), lints it, checks its contents and runs
# the packaged programs: package_test.sh BUILD_DIR. Exit 77 when lintian or dpkg-deb is missing,
# unless CI=true.
set -euo pipefail
build=$(cd "${1:?usage: package_test.sh BUILD_DIR}" && pwd)
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"
require_tools "the package test" dpkg-deb lintian fakeroot
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

(cd "$out" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >/dev/null)
deb=$(ls "$out"/vga-driver-tools_*.deb)

# Lintian: no error; warnings are shown. Its temporary files, which it leaves behind, go into
# the scratch folder.
lint=$(TMPDIR=$out lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v "^running with root privileges" || true)
[[ -n $lint ]] && echo "$lint"
if grep -q '^E:' <<<"$lint"; then fail "lintian reports errors"; fi

contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
for path in /usr/bin/adiinstall /usr/bin/adiinfo /usr/bin/adiset /usr/bin/tgainfo \
            /usr/share/man/man1/adiinstall.1.gz /usr/share/man/man1/adiinfo.1.gz \
            /usr/share/man/man1/adiset.1.gz \
            /usr/share/man/man1/tgainfo.1.gz /usr/share/doc/vga-driver-tools/copyright \
            /usr/share/doc/vga-driver-tools/changelog.gz /usr/share/doc/vga-driver-tools/README.md \
            /usr/share/doc/vga-driver-tools/examples/MXDRVR.COM \
            /usr/share/doc/vga-driver-tools/examples/SINGLE.COM \
            /usr/share/doc/vga-driver-tools/examples/SUNSET.TGA; do
  grep -qx "$path" <<<"$contents" || fail "the package lacks $path"
done
if [[ -f $build/dos/ADIINST.COM ]]; then
  for path in ADIINST.COM ADIINFO.COM ADISET.COM TGAINFO.COM ADITOOLS.ZIP; do
    grep -qx "/usr/share/vga-driver-tools/dos/$path" <<<"$contents" || fail "the package lacks $path"
  done
fi
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libc6* ]] || fail "Depends is '$depends'"
[[ $(dpkg-deb -f "$deb" Description) == *"adiinstall edits"* ]] || fail "no long description"
[[ $(dpkg-deb -f "$deb" Suggests) == dosbox ]] || fail "Suggests is '$(dpkg-deb -f "$deb" Suggests)'"

# The packaged guide names only what the package holds: every /usr path it gives is in the
# package, and it links no file of the source tree.
dpkg-deb -x "$deb" "$out/root"
readme=$out/root/usr/share/doc/vga-driver-tools/README.md
while read -r path; do
  grep -qxF -e "${path%/}" -e "${path%/}/" <<<"$contents" || fail "the packaged README names $path, which the package lacks"
done < <(grep -o '/usr/[^ `)]*' "$readme" | sort -u)
if grep -nE '\]\(|scripts/|docs/' "$readme"; then fail "the packaged README points into the source tree"; fi

# The packaged programs on the samples.
cp "$build/sample/SUNSET.TGA" "$out/"
report=$(cd "$out" && "$out/root/usr/bin/tgainfo" SUNSET.TGA) || fail "packaged tgainfo failed"
[[ $report == *"Width of image: 160"* ]] || fail "packaged tgainfo reported: $report"
cp "$build/sample/MXDRVR.COM" "$out/"
(cd "$out" && printf '\n%.0s' {1..28} | "$out/root/usr/bin/adiinstall" >/dev/null) ||
  fail "packaged adiinstall failed"
report=$(cd "$out" && "$out/root/usr/bin/adiinfo" mxdrvr) || fail "packaged adiinfo failed"
[[ $report == "MXDRVR.COM: multi-mode driver"* ]] || fail "packaged adiinfo reported: $report"

if ((failures > 0)); then exit 1; fi
echo "package: $(basename "$deb") lints without errors, holds its files and runs"
