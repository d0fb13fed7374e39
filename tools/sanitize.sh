#!/usr/bin/env bash
# CI stage after ./test.sh: every test again in a build with AddressSanitizer and UndefinedBehaviorSanitizer
# (whole headless lessons included), then one whole headless lesson under valgrind memcheck. Any report fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup.sh
lavorel_ensure_packages $LAVOREL_BUILD_PACKAGES xvfb xauth xdotool x11-utils clang valgrind

plain_build="${LAVOREL_BUILD_DIR:-build}"
sanitize_build="${LAVOREL_SANITIZE_BUILD_DIR:-build-sanitize}"

echo "== Sanitizer build in $sanitize_build"
# -O1 with line tables only: the usual level for the sanitizers, and a third less build time than -O2 -g.
cmake -S . -B "$sanitize_build" -DLAVOREL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug ${LAVOREL_CMAKE_FLAGS:-} \
  "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1" >/dev/null
cmake --build "$sanitize_build" -j "$(nproc)"

# SDL starts D-Bus, whose connection tables libdbus keeps until the process ends.
suppressions="$(cd "$sanitize_build" && pwd)/leak_suppressions.txt"
echo "leak:libdbus-1.so" > "$suppressions"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# The page is no native program: its tests (label "page") run in the plain build, not here.
(cd "$sanitize_build" && ctest --output-on-failure -j "$(nproc)" -LE page | tee ctest_output.txt)
if [ "${CI:-}" = true ]; then tools/no_skips.sh "$sanitize_build/ctest_output.txt"; fi

echo "== A whole lesson under valgrind memcheck"
lavorel_build --target lavorel-headless lavorel_data
# Every scene, both trades (goods given in one), the fifteen questions and the retake; keys that
# land where they mean nothing are dropped.
keys=""
for _ in $(seq 500); do keys="$keys"'b5y\n'; done
log="$plain_build/valgrind-lesson.log"
status=0
valgrind -q --error-exitcode=99 --leak-check=full --show-leak-kinds=all --errors-for-leak-kinds=all \
  "$plain_build/bin/lavorel-headless" --keys "$keys" --log "$log" || status=$?
if [ "$status" -ne 0 ] || ! tail -n 1 "$log" | grep -q " exit 0$"; then
  echo "the lesson under valgrind ended with status $status (last event: $(tail -n 1 "$log"))" >&2
  exit 1
fi
echo "valgrind: no errors, no leaks, status 0 after $(grep -c ' scene ' "$log") scenes"
