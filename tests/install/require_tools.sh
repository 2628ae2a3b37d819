# Sourced by the package tests: require_tools TOOL... ends the test as skipped (exit 77) when a
# tool is missing, or as failed where CI=true.
# shellcheck shell=bash
require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      if [[ ${CI:-} == true ]]; then echo "FAIL: the package test needs $tool"; exit 1; fi
      echo "SKIPPED: the package test needs $tool"
      exit 77
    fi
  done
}
