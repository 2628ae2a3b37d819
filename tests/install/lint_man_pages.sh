#!/usr/bin/env bash
# Checks manual pages with mandoc at warning level and, where man-db is installed, that the
# header and footer it renders name no BSD (groff's default for an mdoc page that names no
# system): lint_man_pages.sh PATH...
# Each PATH is a page (*.1 or gzipped *.1.gz) or a folder searched for such pages. Every problem
# is printed; the exit status is 0 when all pages are clean, 1 on any problem or when no page is
# found, 2 for a wrong call, and 77 (skipped) when mandoc is missing, unless CI=true, where a
# missing mandoc is a failure.
set -u

if [ "$#" -eq 0 ]; then
  echo "usage: $0 PAGE-OR-FOLDER..." >&2
  exit 2
fi

if ! command -v mandoc >/dev/null 2>&1; then
  if [ "${CI:-}" = true ]; then
    echo "mandoc is missing; the manual pages cannot be checked" >&2
    exit 1
  fi
  echo "mandoc is missing; skipping the manual page check" >&2
  exit 77
fi

pages=()
status=0
for path in "$@"; do
  if [ -d "$path" ]; then
    while IFS= read -r -d '' page; do
      pages+=("$page")
    done < <(find "$path" -type f \( -name '*.1' -o -name '*.1.gz' \) -print0 | sort -z)
  elif [ -f "$path" ]; then
    case "$path" in
      *.1 | *.1.gz) pages+=("$path") ;;
      *) echo "$path: not a section 1 manual page (*.1 or *.1.gz)" >&2; status=1 ;;
    esac
  else
    echo "$path: no such file or folder" >&2
    status=1
  fi
done

if [ "${#pages[@]}" -eq 0 ]; then
  echo "no manual page found in: $*" >&2
  exit 1
fi

# mandoc prints its findings on standard output and also tells of them by its exit status; either
# counts as a problem. A gzipped page is unpacked first and its findings named after the file.
for page in "${pages[@]}"; do
  if [[ "$page" == *.gz ]]; then
    if ! text=$(zcat -- "$page"); then
      echo "$page: cannot be unpacked" >&2
      status=1
      continue
    fi
    findings=$(printf '%s\n' "$text" | mandoc -T lint -W warning 2>&1)
    code=$?
    findings=${findings//<stdin>/$page}
  else
    findings=$(mandoc -T lint -W warning -- "$page" 2>&1)
    code=$?
  fi
  if [ -n "$findings" ] || [ "$code" -ne 0 ]; then
    [ -n "$findings" ] && printf '%s\n' "$findings"
    [ "$code" -ne 0 ] && echo "$page: mandoc ended with status $code"
    status=1
    continue
  fi
  if command -v man >/dev/null 2>&1; then
    rendered=$(MANWIDTH=80 man -l -- "$page" 2>&1 | sed '/^ *$/d')
    ends=$(printf '%s\n' "$rendered" | sed -n '1p;$p')
    if grep -q BSD <<<"$ends"; then
      printf '%s: header or footer names BSD:\n%s\n' "$page" "$ends"
      status=1
      continue
    fi
  fi
  echo "$page: clean"
done
exit "$status"
