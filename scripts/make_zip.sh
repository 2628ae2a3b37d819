#!/usr/bin/env bash
# Makes a distribution zip, for dos/build.sh and windows/build.sh:
#   bash scripts/make_zip.sh ZIP [--text] NAME=SOURCE...
# Each NAME=SOURCE is an entry NAME, in the order given, with the bytes of the file SOURCE; an
# entry after --text is text, whose lines get CR LF ends. The entries are staged in the folder
# distribution beside ZIP; each gets noon (UTC) of the day of the one dating rule
# (scripts/source_date_epoch.sh) as its times, and the mode 644, or 755 where SOURCE is
# executable, so that two builds of one commit give the same zip.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
zip=${1:?usage: make_zip.sh ZIP [--text] NAME=SOURCE...}
shift
folder=$(cd "$(dirname "$zip")" && pwd)
zip=$folder/$(basename "$zip")

stage=$folder/distribution
rm -rf "$stage"
mkdir -p "$stage"
names=()
text=false
for entry in "$@"; do
  if [ "$entry" = --text ]; then text=true; continue; fi
  name=${entry%%=*}
  source=${entry#*=}
  if [ "$name" = "$entry" ] || [ ! -f "$source" ]; then
    echo "make_zip.sh: '$entry' names no file" >&2
    exit 1
  fi
  mkdir -p "$stage/$(dirname "$name")"
  if $text; then
    sed 's/\r$//; s/$/\r/' "$source" > "$stage/$name"
  else
    cp "$source" "$stage/$name"
  fi
  if [ -x "$source" ]; then chmod 755 "$stage/$name"; else chmod 644 "$stage/$name"; fi
  names+=("$name")
  text=false
done

# cmake -E tar sets the modified, accessed and created times from SOURCE_DATE_EPOCH.
day=$(bash "$root/scripts/source_date_epoch.sh" --day "$root")
rm -f "$zip.new"
(cd "$stage" && TZ=UTC SOURCE_DATE_EPOCH=$(date -u -d "$day 12:00:00" +%s) \
  cmake -E tar cf "$zip.new" --format=zip -- "${names[@]}")
mv "$zip.new" "$zip"
echo "-- $(basename "$zip"): $(wc -c < "$zip") bytes (${#names[@]} files)"
