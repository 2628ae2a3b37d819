#!/usr/bin/env bash
# Builds the DOS programs ADIINST.COM, ADIINFO.COM and TGAINFO.COM and the distribution
# ADITOOLS.ZIP:
#   bash dos/build.sh [BUILD_DIR [HOST_BUILD_DIR]]   (default build-dos)
# The samples for the zip come from the host build given, or else from a small host tree of
# their own. Prints the size of each program against its goal.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-dos}
bash "$root/scripts/build_target.sh" dos "$out" '\.COM:'
bash "$root/dos/make_distribution.sh" "$out" ${2:+"$2"}
