#!/usr/bin/env bash
# What a scripted complete adiinstall run costs: its system calls and writes (strace -c), and
# its whole-process time with the output to a file and on a pseudo-terminal (hyperfine; the
# terminal through script, whose own cost shows in the floor row); and what tgainfo's lookup of
# a name costs in a folder of 10,000 entries (getdents64 calls, time). Given a second folder of
# programs, those are measured the same way as "before".
#
#   bench/dialogue_benchmark.sh [BUILD_DIR] [BEFORE_DIR]
#
# BUILD_DIR (default: build) must hold a built tree: its adiinstall/adiinstall, tgainfo/tgainfo
# and tools/make_sample_driver and make_sample_image are used; BEFORE_DIR holds an adiinstall and
# a tgainfo. Needs strace, hyperfine and script (util-linux).
set -euo pipefail

build_dir=${1:-build}
make_sample=$(realpath "$build_dir/tools/make_sample_driver")
make_image=$(realpath "$build_dir/tools/make_sample_image")
programs=("$(realpath "$build_dir/adiinstall/adiinstall")")
viewers=("$(realpath "$build_dir/tgainfo/tgainfo")")
names=(after)
if [ $# -ge 2 ]; then
  programs+=("$(realpath "$2/adiinstall")")
  viewers+=("$(realpath "$2/tgainfo")")
  names+=(before)
fi
for tool in strace hyperfine script; do
  command -v "$tool" >/dev/null || { echo "dialogue_benchmark: $tool is not installed" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$make_sample" multi original.com
{ printf '\n61\n'; for _ in $(seq 1 26); do printf '\n'; done; } > answers

echo "Machine: $(nproc) cores, $(uname -sr); $(hyperfine --version)"
echo
echo "| adiinstall | system calls | writes to standard output | all writes | rt_sigaction | fcntl | fstat-like |"
echo "| --- | ---: | ---: | ---: | ---: | ---: | ---: |"
for i in "${!programs[@]}"; do
  cp original.com MXDRVR.COM
  strace -f -c -o counts "${programs[i]}" < answers > /dev/null
  calls() { awk -v name="$1" '$NF == name { found = $4 } END { print found + 0 }' counts; }
  total=$(calls total)
  stdout_writes=$(strace -f -qq -e trace=write -o writes "${programs[i]}" < answers > /dev/null; cp original.com MXDRVR.COM; grep -c '^[0-9]* *write(1,' writes)
  fstats=$(( $(calls newfstatat) + $(calls fstat) ))
  echo "| ${names[i]} | $total | $stdout_writes | $(calls write) | $(calls rt_sigaction) | $(calls fcntl) | $fstats |"
done
echo

# The driver is copied back before every run, so that each run edits the same file.
commands=()
for i in "${!programs[@]}"; do
  commands+=(--command-name "${names[i]}, to a file" "cp original.com MXDRVR.COM; ${programs[i]} < answers > out")
  commands+=(--command-name "${names[i]}, on a terminal" "cp original.com MXDRVR.COM; script -qec '${programs[i]} < answers' /dev/null > out")
done
hyperfine --warmup 20 --min-runs 200 --export-markdown table.md \
  --command-name "floor: copy only" "cp original.com MXDRVR.COM" \
  --command-name "floor: copy, script" "cp original.com MXDRVR.COM; script -qec true /dev/null > out" \
  "${commands[@]}" >&2
cat table.md
echo

mkdir big
for i in $(seq 1 10000); do : > "big/entry-$i"; done
"$make_image" big/pic.tga
cd big
echo "| tgainfo in a folder of 10,000 entries | getdents64, missing name | getdents64, PIC for pic.tga |"
echo "| --- | ---: | ---: |"
for i in "${!viewers[@]}"; do
  strace -f -qq -e trace=getdents64 -o ../missing "${viewers[i]}" missing > /dev/null || true
  strace -f -qq -e trace=getdents64 -o ../found "${viewers[i]}" PIC > /dev/null
  echo "| ${names[i]} | $(grep -c getdents64 ../missing) | $(grep -c getdents64 ../found) |"
done
echo
commands=()
for i in "${!viewers[@]}"; do
  commands+=(--command-name "${names[i]}, pic.tga" "${viewers[i]} pic.tga")
  commands+=(--command-name "${names[i]}, PIC" "${viewers[i]} PIC")
  commands+=(--command-name "${names[i]}, missing" "${viewers[i]} missing")
done
hyperfine -N -i --warmup 20 --min-runs 200 --export-markdown ../names.md "${commands[@]}" >&2
cat ../names.md
