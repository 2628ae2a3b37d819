# Sourced by the shell tests: the count of checks and its closing line, and the tools a test needs.
# shellcheck shell=bash
passed=0
failed=0
ok() { passed=$((passed + 1)); echo "ok: $1"; }
not_ok() { failed=$((failed + 1)); echo "FAILED: $1"; }
# Prints the closing line and ends the test: exit code 0 when no check failed.
finish() { echo "$passed passed, $failed failed"; ((failed == 0)); exit; }

# require_tools WHAT TOOL...: ends the test as skipped (exit 77) when a tool is missing, or as
# failed where CI=true, which must install it. WHAT names what needs it ("the package test").
require_tools() {
  local what=$1 tool
  shift
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      if [[ ${CI:-} == true ]]; then echo "FAIL: $what needs $tool, which CI must install"; exit 1; fi
      echo "SKIPPED: $what needs $tool"
      exit 77
    fi
  done
}
