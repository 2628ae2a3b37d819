#!/usr/bin/env bash
# Installs the Debian packages that are missing: setup.sh build installs what building and
# running the programs need, setup.sh test adds what the tests and the benchmark need.
set -eu
build_packages=(g++ cmake make)
test_packages=(libgtest-dev clang libclang-rt-14-dev nasm dosbox tmux imagemagick hyperfine file
               util-linux mandoc man-db lintian dpkg-dev fakeroot git strace
               g++-mingw-w64-x86-64 wine64 qemu-system-x86 mtools)
case "${1:-}" in
  build) packages=("${build_packages[@]}") ;;
  test) packages=("${build_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 build|test" >&2; exit 2 ;;
esac
missing=()
for package in "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" = 0 ] || sudo=sudo
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
