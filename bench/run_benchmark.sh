#!/usr/bin/env bash
# Times tgainfo against `file` and ImageMagick's `identify` reporting on the same TGA images, with
# `/bin/true` as the floor of starting a process at all.
#
#   bench/run_benchmark.sh [BUILD_DIR] [RESULTS.md]
#
# BUILD_DIR (default: build) must hold a built tree: its tgainfo/tgainfo and sample/SUNSET.TGA are
# used. A second, larger image (1024 x 768 run-length true colour) is made with `convert`.
# Needs hyperfine, file and ImageMagick (identify, convert). Results go to RESULTS.md (default:
# BUILD_DIR/bench/results.md), one table per image; hyperfine's "Relative" column is each time
# over the fastest command's (the floor's, unless tgainfo came out level with it).
set -euo pipefail

build_dir=${1:-build}
results=$(realpath -m "${2:-$build_dir/bench/results.md}")
tgainfo=$(realpath "$build_dir/tgainfo/tgainfo")
sample=$(realpath "$build_dir/sample/SUNSET.TGA")

for tool in hyperfine file identify convert; do
  command -v "$tool" >/dev/null || { echo "run_benchmark: $tool is not installed" >&2; exit 2; }
done
[[ -x $tgainfo && -f $sample ]] || { echo "run_benchmark: build $build_dir first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$sample" "$work/SUNSET.TGA"
convert -size 1024x768 plasma:fractal -seed 7 -type TrueColor -compress RLE "$work/LARGE.TGA"

mkdir -p "$(dirname "$results")"
{
  echo "Machine: $(nproc) cores, $(uname -sr); $(hyperfine --version)"
  echo
} > "$results"
cd "$work"
for image in SUNSET.TGA LARGE.TGA; do
  echo "### $image ($(stat -c %s "$image") bytes)" >> "$results"
  echo >> "$results"
  hyperfine --shell=none --warmup 50 --min-runs 500 --export-markdown "$work/table.md" \
    --command-name "true (floor)" "/bin/true" \
    --command-name "tgainfo" "$tgainfo $image" \
    --command-name "file" "file $image" \
    --command-name "identify" "identify $image" >&2
  cat "$work/table.md" >> "$results"
  echo >> "$results"
done
cat "$results"
