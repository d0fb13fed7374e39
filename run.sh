#!/usr/bin/env bash
# Builds what is needed and starts the lesson in its window.
set -euo pipefail
cd "$(dirname "$0")"
. tools/setup.sh
lavorel_ensure_packages $LAVOREL_BUILD_PACKAGES
lavorel_build --target lavorel lavorel_data
exec "${LAVOREL_BUILD_DIR:-build}/bin/lavorel"
