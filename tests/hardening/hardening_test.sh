#!/usr/bin/env bash
# The built programs carry the host build's hardening: position-independent (ELF type DYN),
# relocations read-only (GNU_RELRO) and bound at start (BIND_NOW), the stack protector
# (__stack_chk_fail) and, where the build fortifies, the checked variants of the libc calls
# (__*_chk).
#   hardening_test.sh FORTIFIED(ON|OFF) PROGRAM...
set -u
fortified=$1
shift
failed=0
check() { if eval "$2"; then echo "ok: $1"; else failed=$((failed + 1)); echo "FAILED: $1"; fi; }
for program in "$@"; do
  name=$(basename "$program")
  header=$(readelf -hW "$program")
  dynamic=$(readelf -dW "$program")
  segments=$(readelf -lW "$program")
  symbols=$(nm -D "$program")
  check "$name is position-independent" 'grep -qE "Type: +DYN" <<<"$header"'
  check "$name has read-only relocations" 'grep -q GNU_RELRO <<<"$segments"'
  check "$name binds every symbol at start" 'grep -qE "\(FLAGS\) +BIND_NOW|Flags: .*NOW" <<<"$dynamic"'
  check "$name has the stack protector" 'grep -q " __stack_chk_fail" <<<"$symbols"'
  if [ "$fortified" = ON ]; then
    check "$name calls the checked libc variants" 'grep -qE " __[a-z_]+_chk(@|$)" <<<"$symbols"'
  fi
done
[ $failed = 0 ]
