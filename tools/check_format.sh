#!/usr/bin/env bash
# Checks every tracked C++ file against .clang-format; lists the files that differ and fails.
# To reformat them: git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup.sh
lavorel_ensure_packages $LAVOREL_FORMAT_PACKAGES
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
echo "clang-format: every tracked C++ file keeps .clang-format"
