#!/usr/bin/env bash
# Builds what is needed and starts the lesson in its window; with --web, serves it as a page on 127.0.0.1.
set -euo pipefail
cd "$(dirname "$0")"
. tools/setup.sh
if [ "${1:-}" = "--web" ]; then
  lavorel_ensure_packages $LAVOREL_BUILD_PACKAGES emscripten
  lavorel_build --target lavorel_data
  lavorel_build_web
  echo "Open the address below in a browser; Ctrl+C stops the server."
  exec python3 web/serve.py "${LAVOREL_BUILD_DIR:-build}/web/page" 8000
fi
lavorel_ensure_packages $LAVOREL_BUILD_PACKAGES
lavorel_build --target lavorel lavorel_data
exec "${LAVOREL_BUILD_DIR:-build}/bin/lavorel"
