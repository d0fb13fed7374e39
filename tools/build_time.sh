#!/usr/bin/env bash
# Times a clean native build of a source tree and the quick loop after it, and shows where the build runs alone.
#
#   tools/build_time.sh [-j JOBS] [--cores LIST] [--runs N] [--no-quick] [SOURCE_DIR]
#
# SOURCE_DIR defaults to this checkout; another worktree (an older commit)
# gives a paired figure. Each run configures a fresh build folder in /tmp,
# builds it with JOBS jobs (default: the number of cores used), then does the
# quick loop: one scene's source touched, rebuilt, and `ctest -LE slow`.
# --cores runs everything on those cores only (taskset, e.g. 0,1 for two).
# Every compile and link is logged through a launcher, so the report also
# gives the time when at most 3 of them ran at once, and the longest such
# stretch: the serial part of the build.
set -euo pipefail

jobs=""
cores=""
runs=1
quick=1
while [ $# -gt 0 ]; do
  case "$1" in
    -j) jobs="$2"; shift 2 ;;
    --cores) cores="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --no-quick) quick=0; shift ;;
    -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "build_time.sh: unknown option $1" >&2; exit 64 ;;
    *) break ;;
  esac
done
source_dir="$(realpath "${1:-$(dirname "$0")/..}")"
[ -f "$source_dir/CMakeLists.txt" ] || { echo "build_time.sh: no CMakeLists.txt in $source_dir" >&2; exit 64; }

pin=()
if [ -n "$cores" ]; then
  pin=(taskset -c "$cores")
  count=$(taskset -c "$cores" nproc)
else
  count=$(nproc)
fi
jobs="${jobs:-$count}"

work="$(mktemp -d /tmp/lavorel-build-time.XXXXXX)"
trap 'rm -rf "$work"' EXIT
# The launcher notes when each compile and link starts and ends.
cat >"$work/launcher" <<'EOF'
#!/bin/sh
start=$(date +%s.%N)
"$@"
status=$?
out=""; previous=""
for word in "$@"; do [ "$previous" = "-o" ] && out="$word"; previous="$word"; done
echo "$start $(date +%s.%N) ${out##*/}" >>"$LAVOREL_BUILD_JOB_LOG"
exit $status
EOF
chmod +x "$work/launcher"

seconds() { date +%s.%N; }
cpu_of_children() { awk '{print $14 + $15 + $16 + $17}' /proc/$$/stat; }

echo "source: $source_dir ($(git -C "$source_dir" log -1 --format='%h %s' 2>/dev/null | cut -c1-60))"
echo "jobs: $jobs${cores:+, cores $cores}; machine load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for run in $(seq "$runs"); do
  build="$work/build-$run"
  export LAVOREL_BUILD_JOB_LOG="$work/jobs-$run.log"
  : >"$LAVOREL_BUILD_JOB_LOG"
  "${pin[@]}" cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLAVOREL_WERROR=ON \
    -DCMAKE_CXX_COMPILER_LAUNCHER="$work/launcher" -DCMAKE_CXX_LINKER_LAUNCHER="$work/launcher" \
    -DCMAKE_C_COMPILER_LAUNCHER="$work/launcher" >/dev/null
  ticks=$(getconf CLK_TCK)
  cpu_before=$(cpu_of_children)
  start=$(seconds)
  "${pin[@]}" cmake --build "$build" -j "$jobs" >"$work/build-$run.out" 2>&1 ||
    { tail -20 "$work/build-$run.out"; echo "build_time.sh: the build failed" >&2; exit 1; }
  end=$(seconds)
  cpu_after=$(cpu_of_children)
  # Sweep the starts and ends in time order; count the time with at most 3 jobs running.
  report=$(awk '{ print $1, 1, $3; print $2, -1, $3 }' "$LAVOREL_BUILD_JOB_LOG" | sort -g |
    awk -v start="$start" -v end="$end" '
    BEGIN { running = 0; last = start; few = 0; stretch = 0; longest = 0; from = start }
    {
      t = $1
      if (t > end) t = end
      if (running <= 3) { few += t - last; stretch += t - last }
      if (running <= 3 && $2 < 0) ended = ended " " $3
      running += $2
      if (running > 3 && stretch > 0) {
        if (stretch > longest) { longest = stretch; at = from - start; what = ended }
        stretch = 0
      }
      if (running <= 3 && stretch == 0) { from = t; ended = "" }
      last = t
    }
    END {
      if (running <= 3) { few += end - last; stretch += end - last }
      if (stretch > longest) { longest = stretch; at = from - start; what = ended " (to the end)" }
      printf "%.1f s with at most 3 jobs running, longest stretch %.1f s from %.1f s (ending:%s)", few, longest, at, substr(what, 1, 200)
    }')
  printf 'run %d: clean build %.1f s wall, %.1f s CPU; %s; %d compiles and links\n' "$run" \
    "$(echo "$end - $start" | bc)" "$(echo "($cpu_after - $cpu_before) / $ticks" | bc -l)" "$report" \
    "$(wc -l <"$LAVOREL_BUILD_JOB_LOG")"
  if [ "$quick" = 1 ]; then
    touch "$source_dir/scenes/first_expedition/griffon.cpp"
    start=$(seconds)
    "${pin[@]}" cmake --build "$build" -j "$jobs" >/dev/null 2>&1
    built=$(seconds)
    (cd "$build" && SDL_AUDIODRIVER=dummy "${pin[@]}" ctest -LE slow -j "$jobs" >"$work/ctest-$run.out" 2>&1) ||
      { tail -20 "$work/ctest-$run.out"; echo "build_time.sh: the quick tests failed" >&2; }
    end=$(seconds)
    printf 'run %d: quick loop %.1f s (rebuild after one scene changed %.1f s, ctest -LE slow %.1f s: %s)\n' "$run" \
      "$(echo "$end - $start" | bc)" "$(echo "$built - $start" | bc)" "$(echo "$end - $built" | bc)" \
      "$(grep -o '[0-9]*% tests passed.*' "$work/ctest-$run.out" | head -1)"
  fi
  rm -rf "$build"
done
echo "machine load after: $(cut -d' ' -f1-3 /proc/loadavg)"
