#!/usr/bin/env bash
# Builds and runs every test: the host tests (with the freestanding compile of the program
# cores), the same under AddressSanitizer and UndefinedBehaviorSanitizer, and a clang build
# with short runs of the fuzz targets.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
bash "$root/scripts/setup.sh"

echo "== host build and tests"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$jobs" >/dev/null
ctest --test-dir "$root/build" -j "$jobs" --output-on-failure

echo "== host tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON >/dev/null
cmake --build "$root/build-sanitize" -j "$jobs" >/dev/null
ctest --test-dir "$root/build-sanitize" -j "$jobs" --output-on-failure

echo "== clang build: unit tests and short libFuzzer runs"
CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSANITIZE=ON -DADIINSTALL_FUZZ=ON >/dev/null
cmake --build "$root/build-fuzz" -j "$jobs" >/dev/null
ctest --test-dir "$root/build-fuzz" -j "$jobs" --output-on-failure
