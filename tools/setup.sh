# Shared set-up of run.sh and test.sh: install missing Debian packages, configure and build.
# Sourced, not run.

# Packages needed to build and run the lesson.
LAVOREL_BUILD_PACKAGES="cmake g++ make pkg-config gettext libsdl2-dev libx11-dev libespeak-ng-dev espeak-ng-data libpng-dev googletest libgtest-dev libgmock-dev libbenchmark-dev"
# The format check of CI (tools/check_format.sh).
LAVOREL_FORMAT_PACKAGES="clang-format"
# Packages for the page: Emscripten builds it (after the native build made its data), Chromium tests it,
# ss (iproute2) shows the page server's listen backlog to its test.
LAVOREL_WEB_PACKAGES="emscripten chromium iproute2"

lavorel_missing_packages() {
  local missing=""
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing="$missing $package"
    fi
  done
  echo "$missing"
}

# Installs the packages that are missing, as root or through sudo, or says the line that would.
lavorel_ensure_packages() {
  command -v dpkg-query >/dev/null 2>&1 || return 0
  local missing
  missing=$(lavorel_missing_packages "$@")
  [ -z "$missing" ] && return 0
  local apt="apt-get"
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      apt="sudo apt-get"
    else
      echo "These Debian packages are missing:$missing" >&2
      echo "Install them with: apt-get update && apt-get install -y$missing" >&2
      exit 1
    fi
  fi
  echo "Installing:$missing"
  $apt update -qq && DEBIAN_FRONTEND=noninteractive $apt install -y -qq $missing >/dev/null
}

# Configures and builds `build/` (or LAVOREL_BUILD_DIR) with the given extra targets.
lavorel_build() {
  local dir="${LAVOREL_BUILD_DIR:-build}"
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${LAVOREL_CMAKE_FLAGS:-} >/dev/null
  fi
  cmake --build "$dir" -j "$(nproc)" "$@"
}

# Builds the page into <build>/web/page with Emscripten, from the native build's data.
lavorel_build_web() {
  web/build.sh "${LAVOREL_BUILD_DIR:-build}"
}

# Installs the browser tests' npm packages (playwright-core, which brings no browser of its own,
# axe-core, and scorm-again, a learning platform's SCORM runtime).
lavorel_web_test_tools() {
  command -v npm >/dev/null 2>&1 || lavorel_ensure_packages npm
  [ -d tests/web/node_modules/playwright-core ] && [ -d tests/web/node_modules/axe-core ] &&
    [ -d tests/web/node_modules/scorm-again ] && return 0
  if ! (cd tests/web && npm ci --no-audit --no-fund --silent); then
    echo "npm ci failed in tests/web: the browser tests cannot run without playwright-core" >&2
    return 1
  fi
}
