#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, where any is missing.
set -eu
packages=(g++ cmake make libgtest-dev clang libclang-rt-14-dev nasm dosbox tmux imagemagick
          hyperfine file util-linux mandoc lintian dpkg-dev fakeroot strace)
missing=()
for package in "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" = 0 ] || sudo=sudo
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
