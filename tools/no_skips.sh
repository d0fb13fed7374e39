#!/usr/bin/env bash
# Fails when a ctest output (the file given, or standard input) shows a test that did not run:
# CI runs every test, so a skipped one is a failure there.
set -euo pipefail
if [ $# -gt 0 ]; then output=$(cat "$1"); else output=$(cat); fi
if grep -qE 'The following tests did not run|\*\*\*Skipped|\*\*\*Not Run' <<<"$output"; then
  echo "CI runs every test; these did not run:" >&2
  grep -E '\(Skipped\)|\(Not Run\)|\(Disabled\)|\*\*\*Skipped|\*\*\*Not Run' <<<"$output" >&2 || true
  exit 1
fi
