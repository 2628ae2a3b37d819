#!/usr/bin/env bash
# Prints the time, in seconds since 1970-01-01 UTC, that dates every dated artefact of a build
# (the DOS and Windows zips' entries, the DOS package description, the Debian package), so that
# two builds of one commit give the same bytes on any day and in any time zone:
#   bash scripts/source_date_epoch.sh [--day] [SOURCE_DIR]
# SOURCE_DATE_EPOCH when it is set; else the time of the last commit of the checkout; else,
# outside a checkout (an unpacked source archive), the modification time of the top
# CMakeLists.txt, which an archive keeps. With --day, the day of that time in UTC (YYYY-MM-DD),
# which the zips (scripts/make_zip.sh) and the DOS package description are dated by.
set -eu
day=false
if [ "${1:-}" = --day ]; then day=true; shift; fi
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  case $SOURCE_DATE_EPOCH in
    *[!0-9]*) echo "source_date_epoch.sh: SOURCE_DATE_EPOCH '$SOURCE_DATE_EPOCH' is no number of seconds" >&2
              exit 1 ;;
  esac
  epoch=$SOURCE_DATE_EPOCH
elif ! epoch=$(git -C "$root" log -1 --format=%ct 2>/dev/null) || [ -z "$epoch" ]; then
  epoch=$(stat -c %Y "$root/CMakeLists.txt")
fi
if $day; then date -u -d "@$epoch" +%Y-%m-%d; else echo "$epoch"; fi
