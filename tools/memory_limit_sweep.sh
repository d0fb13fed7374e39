#!/usr/bin/env bash
# Runs a whole lesson under each of a range of address-space limits (ulimit -v) and prints the exit statuses.
#
#   tools/memory_limit_sweep.sh [FROM_KB [TO_KB [STEP_KB]]]      lavorel-headless, a whole lesson
#   LAVOREL_PROGRAM=lavorel tools/memory_limit_sweep.sh 20000 30000 500
#                                         the window program on $DISPLAY (xvfb-run -a ...): it is
#                                         stopped after a few seconds at its first key wait
#
# Out of memory must end with status 12; 134 (abort) or 139 (crash) is a fault.
set -uo pipefail
cd "$(dirname "$0")/.."
build="${LAVOREL_BUILD_DIR:-build}"
program="${LAVOREL_PROGRAM:-lavorel-headless}"
from="${1:-6000}"
to="${2:-9000}"
step="${3:-100}"

keys=""
for _ in $(seq 400); do keys="$keys"'a1\n'; done

declare -A counts
faults=0
printf '%8s  %s\n' "limit KB" "status"
for ((limit = from; limit <= to; limit += step)); do
  if [ "$program" = lavorel ]; then
    (ulimit -v "$limit"; exec timeout 5 "$build/bin/lavorel") >/dev/null 2>"$build/memory-sweep.err"
  else
    (ulimit -v "$limit"; exec "$build/bin/lavorel-headless" --keys "$keys") >/dev/null 2>"$build/memory-sweep.err"
  fi
  status=$?
  what=""
  case $status in
    0) what="normal end" ;;
    12) what="out of memory" ;;
    124) what="still running at its first key wait (stopped)" ;;
    134) what="ABORTED"; faults=$((faults + 1)) ;;
    139) what="CRASHED"; faults=$((faults + 1)) ;;
  esac
  printf '%8d  %3d %s  %s\n' "$limit" "$status" "$what" "$(head -c 100 "$build/memory-sweep.err" | tr '\n' ' ')"
  counts[$status]=$(( ${counts[$status]:-0} + 1 ))
done
rm -f "$build/memory-sweep.err"
echo "statuses:"
for status in "${!counts[@]}"; do echo "  $status: ${counts[$status]} runs"; done
[ "$faults" -eq 0 ]
