#!/usr/bin/env bash
# What two fresh build trees of one source show: fresh_trees_test.sh SOURCE_DIR.
# - The Debian package built in each, in folders of different names, seconds apart and without
#   SOURCE_DATE_EPOCH, is the same bytes, dated at the last commit.
# - cmake --install, then cpack, then the target uninstall: the prefix is empty again.
# - A tree without GoogleTest (the second, where it is hidden from CMake) builds all the same and
#   says in one line that the tests are left out.
# Exit 77 when dpkg-deb or dpkg-shlibdeps is missing, unless CI=true.
set -euo pipefail
source=$(cd "${1:?usage: fresh_trees_test.sh SOURCE_DIR}" && pwd)
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"
require_tools "the package test" dpkg-deb dpkg-shlibdeps
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset SOURCE_DATE_EPOCH

debs=()
for tree in one a-second-tree; do
  if [[ $tree == one ]]; then tests=-DBUILD_TESTING=OFF; else tests=-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON; fi
  cmake -S "$source" -B "$work/$tree" "$tests" > "$work/$tree.log"
  cmake --build "$work/$tree" -j "$(nproc)" >/dev/null
  if [[ $tree == one ]]; then cmake --install "$work/one" --prefix "$work/prefix" >/dev/null; fi
  (cd "$work/$tree" && cpack -G DEB >/dev/null)
  debs+=("$(ls "$work/$tree"/vga-driver-tools_*.deb)")
done
left_out=$(grep -c "tests are left out" "$work/a-second-tree.log" || true)
if [[ $left_out != 1 ]]; then
  echo "FAIL: without GoogleTest, $left_out lines of the configure say that the tests are left out:"
  cat "$work/a-second-tree.log"
  exit 1
fi
if [[ -e $work/a-second-tree/tests ]]; then
  echo "FAIL: without GoogleTest the tree still has its tests"
  exit 1
fi
if ! cmp "${debs[@]}"; then
  echo "FAIL: two builds of the same source give different packages"
  exit 1
fi

# The package made after the install must not have made the install forgotten.
cmake --build "$work/one" --target uninstall >/dev/null
left=$(find "$work/prefix" ! -type d)
if [[ -n $left ]]; then
  echo "FAIL: uninstall left behind:"
  echo "$left"
  exit 1
fi

if epoch=$(git -C "$source" log -1 --format=%ct 2>/dev/null); then
  # Both the listing and the expected time in UTC, whatever the time zone of the run.
  listing=$(dpkg-deb --fsys-tarfile "${debs[0]}" | TZ=UTC tar -tv --full-time)
  others=$(grep -v " $(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S') " <<<"$listing" || true)
  if [[ -n $others ]]; then
    echo "FAIL: files not dated at the last commit ($(date -u -d "@$epoch")):"
    echo "$others"
    exit 1
  fi
  dpkg-deb -x "${debs[0]}" "$work/root"
  stamp=$(LC_ALL=C date -u -d "@$epoch" '+%a, %d %b %Y %H:%M:%S +0000')
  if ! zcat "$work/root/usr/share/doc/vga-driver-tools/changelog.gz" | grep -qF -- "  $stamp"; then
    echo "FAIL: the changelog is not dated $stamp:"
    zcat "$work/root/usr/share/doc/vga-driver-tools/changelog.gz"
    exit 1
  fi
fi
echo "fresh trees: two packages of the same $(wc -c < "${debs[0]}") bytes, dated at the last commit, one from a tree without GoogleTest; uninstall removed the install"
