#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
. tools/setup.sh
# The window tests need a virtual X server and a way to send it keys; the teacher's page's test
# reads it printed with pdftotext (poppler-utils).
lavorel_ensure_packages $LAVOREL_BUILD_PACKAGES xvfb xauth xdotool x11-utils clang gettext poppler-utils $LAVOREL_WEB_PACKAGES
lavorel_build
# The page from the same sources, and the tools of its tests in Chromium.
lavorel_build_web
lavorel_web_test_tools
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
cd "${LAVOREL_BUILD_DIR:-build}"
if [ "${CI:-}" = true ]; then
  # CI runs every test: one that was skipped or not run fails the run, as one that failed does.
  ctest --output-on-failure -j "$(nproc)" "$@" | tee ctest_output.txt
  ../tools/no_skips.sh ctest_output.txt
else
  ctest --output-on-failure -j "$(nproc)" "$@"
fi
