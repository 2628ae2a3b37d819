#!/bin/sh
# Runs one fuzz target long, on all cores but one, from a build tree configured for fuzzing:
#   tests/fuzz/run_long.sh BUILD_DIR TARGET TOTAL_RUNS [CORPUS_DIR]
# TARGET is whole_sequence or number_parsing. The corpus (default: a fresh folder under
# BUILD_DIR) starts from the seeds; crash inputs and the job logs land in the current folder.
set -eu
build=$1
target=$2
total=$3
corpus=${4:-$build/tests/fuzz/long_corpus/$target}
fuzzer=$build/tests/fuzz/${target}_fuzzer
jobs=$(( $(nproc) > 1 ? $(nproc) - 1 : 1 ))
mkdir -p "$corpus"
cp -n "$build/tests/fuzz/seeds/$target/"* "$corpus/" 2>/dev/null || true
"$fuzzer" -jobs="$jobs" -workers="$jobs" -runs=$(( (total + jobs - 1) / jobs )) \
  -max_len=5000 -print_final_stats=1 "$corpus"
# Sum of the jobs' executions, and the last coverage line of each.
grep -h "stat::number_of_executed_units" fuzz-*.log | awk '{n += $2} END {print "executions:", n}'
grep -h "DONE" fuzz-*.log
