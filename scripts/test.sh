#!/usr/bin/env bash
# Builds and runs every test: the host tests (with the freestanding compile of the program
# cores), the same under AddressSanitizer and UndefinedBehaviorSanitizer, and a clang build
# with short runs of the fuzz targets. Every tree is built and tested even when an earlier one
# failed; the run ends with one line per tree (passed, failed, skipped, and the failures' names)
# and exits non-zero when any test failed or any tree did not build. The tests run with a
# scratch HOME and TMPDIR, which must be empty afterwards.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
bash "$root/scripts/setup.sh" test || exit 1

summaries=()
status=0

# run_tree NAME DIR CMAKE_ARGUMENTS...: configures, builds and tests one tree, and adds its line
# to the summary.
run_tree() {
  local name=$1 dir=$2 scratch left log counts passed failed skipped total names
  shift 2
  echo "== $name: cmake $*"
  if ! cmake -S "$root" -B "$dir" "$@" >/dev/null || ! cmake --build "$dir" -j "$jobs" >/dev/null; then
    summaries+=("$name: did not build")
    status=1
    return
  fi
  scratch=$(mktemp -d)
  mkdir "$scratch/home" "$scratch/tmp"
  log=$scratch/ctest.log
  HOME=$scratch/home TMPDIR=$scratch/tmp ctest --test-dir "$dir" -j "$jobs" --output-on-failure \
    2>&1 | tee "$log"
  # "N% tests passed, F tests failed out of T", then the lists of tests that did not run
  # (skipped) and that failed.
  counts=$(sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests* failed out of \([0-9]*\)$/\1 \2/p' "$log")
  if [ -z "$counts" ]; then
    summaries+=("$name: ctest ran no tests or did not finish")
    status=1
  else
    read -r failed total <<< "$counts"
    skipped=$(grep -cE '^[[:space:]]+[0-9]+ - .* \(Skipped\)$' "$log")
    passed=$((total - failed - skipped))
    names=$(sed -n '/^The following tests FAILED:/,$s/^[[:space:]]*[0-9]* - \(.*\) (.*)$/\1/p' "$log" \
            | paste -sd ' ')
    if [ "$failed" -eq 0 ]; then
      summaries+=("$name: $passed passed, 0 failed, $skipped skipped")
    else
      summaries+=("$name: $passed passed, $failed failed, $skipped skipped; failed: $names")
      status=1
    fi
  fi
  left=$(find "$scratch/home" "$scratch/tmp" -mindepth 1 -maxdepth 1 ! -path "$log")
  if [ -n "$left" ]; then
    echo "FAIL: the tests left files in HOME or TMPDIR:"
    echo "$left"
    summaries+=("$name: the tests left files in HOME or TMPDIR")
    status=1
  fi
  rm -rf "$scratch"
}

run_tree host "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
run_tree sanitizers "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON
CXX=clang++ run_tree fuzz "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON \
  -DADIINSTALL_FUZZ=ON

echo "== summary"
printf '%s\n' "${summaries[@]}"
exit "$status"
