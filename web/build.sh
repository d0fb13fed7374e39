#!/usr/bin/env bash
# Builds the page into WEB_BUILD/page: the native build's pictures, sounds, headless runner (for the icons) and quiz sheet,
# then the lesson with Emscripten; and the page's two SCORM packages, WEB_BUILD/lavorel-scorm12.zip and lavorel-scorm2004.zip.
#
#   web/build.sh [NATIVE_BUILD [WEB_BUILD]]     (defaults: build, NATIVE_BUILD/web)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
native="$(realpath -m "${1:-$root/build}")"
web="$(realpath -m "${2:-$native/web}")"

# Debian's emscripten runs its JavaScript tools with the system's node modules
# and must use the system's python, whatever else comes first on PATH.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
export EMSDK_PYTHON="${EMSDK_PYTHON:-/usr/bin/python3}"

if [ ! -f "$native/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$native" -j "$(nproc)" --target lavorel_data lavorel_title_map lavorel-headless lavorel_catalogue \
  lavorel_page_words lavorel_quiz_sheet

if [ ! -f "$web/CMakeCache.txt" ]; then
  # The page takes the native build's warning rule (LAVOREL_WERROR) and nothing else of its flags.
  werror=""
  case " ${LAVOREL_CMAKE_FLAGS:-} " in *" -DLAVOREL_WERROR=ON "*) werror="-DLAVOREL_WERROR=ON" ;; esac
  emcmake cmake -S "$root/web" -B "$web" -DCMAKE_BUILD_TYPE=Release $werror \
    -DLAVOREL_DATA_DIR="$native/bin/data" -DLAVOREL_GENERATED_DIR="$native/generated" >/dev/null
fi
cmake --build "$web" -j "$(nproc)"
echo "The page is in $web/page; its SCORM packages are $web/lavorel-scorm12.zip and $web/lavorel-scorm2004.zip"
