#!/usr/bin/env bash
# Builds and runs every test: the host tests (with the freestanding compile of the program
# cores), the same under AddressSanitizer and UndefinedBehaviorSanitizer, and a clang build
# with short runs of the fuzz targets. The tests run with a scratch HOME and TMPDIR, which must
# be empty afterwards.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
bash "$root/scripts/setup.sh" test

run_tests() {
  local scratch left
  scratch=$(mktemp -d)
  mkdir "$scratch/home" "$scratch/tmp"
  HOME=$scratch/home TMPDIR=$scratch/tmp ctest --test-dir "$1" -j "$jobs" --output-on-failure
  left=$(find "$scratch/home" "$scratch/tmp" -mindepth 1 -maxdepth 1)
  if [ -n "$left" ]; then
    echo "FAIL: the tests left files in HOME or TMPDIR:"
    echo "$left"
    exit 1
  fi
  rm -rf "$scratch"
}

echo "== host build and tests"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build "$root/build" -j "$jobs" >/dev/null
run_tests "$root/build"

echo "== host tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON >/dev/null
cmake --build "$root/build-sanitize" -j "$jobs" >/dev/null
run_tests "$root/build-sanitize"

echo "== clang build: unit tests and short libFuzzer runs"
CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSANITIZE=ON -DADIINSTALL_FUZZ=ON >/dev/null
cmake --build "$root/build-fuzz" -j "$jobs" >/dev/null
run_tests "$root/build-fuzz"
